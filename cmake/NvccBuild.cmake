# The nvcc build: CUDA sources compiled by the real toolkit (its runtime, cuRAND and its own Thrust) into fat
# binaries, without this project's compile flags (no warnings or sanitizers reach nvcc).
#
#   fenwold_gpu_library(<target> SOURCES <.cu...> [INCLUDES <dirs...>])
#       a static library lib<target>.a built by nvcc
#   fenwold_gpu_check(<target> LIBRARY <gpu library> SOURCES <.cu...> SOURCE_NAME <file name> [INCLUDES <dirs...>]
#                     [LINK <files...>])
#       a program linked with the library (and the LINK files), and a CTest test that runs it on this GPU-less
#       machine: the first checked runtime call must write "GPUassert: <text> <file> <line>" to standard error,
#       naming SOURCE_NAME, and throw thrust::system_error in thrust::cuda_category(), which the program catches and
#       confirms.
#
# FENWOLD_NVCC is empty when the toolkit is missing; the functions then add nothing.

find_program(FENWOLD_NVCC nvcc PATHS /usr/local/cuda/bin ENV CUDA_PATH PATH_SUFFIXES bin)

# The oldest real architecture the toolkit accepts, embedded as an image and as PTX.
if(FENWOLD_NVCC AND NOT FENWOLD_GPU_ARCHITECTURE)
    execute_process(COMMAND ${FENWOLD_NVCC} --list-gpu-code OUTPUT_VARIABLE codes OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCHALL "sm_[0-9]+" realCodes "${codes}")
    set(oldest "")
    foreach(code IN LISTS realCodes)
        string(REPLACE "sm_" "" number ${code})
        if(oldest STREQUAL "" OR number LESS oldest)
            set(oldest ${number})
        endif()
    endforeach()
    set(FENWOLD_GPU_ARCHITECTURE ${oldest} CACHE STRING "GPU architecture of the nvcc build (image and PTX)")
endif()

macro(fenwold_nvcc_flags)
    set(nvccFlags -std=c++20 -O2
        -gencode arch=compute_${FENWOLD_GPU_ARCHITECTURE},code=sm_${FENWOLD_GPU_ARCHITECTURE}
        -gencode arch=compute_${FENWOLD_GPU_ARCHITECTURE},code=compute_${FENWOLD_GPU_ARCHITECTURE})
endmacro()

# Compiles each source to an object under the target's folder; the object paths go to the variable objectsVar.
function(fenwold_nvcc_objects target objectsVar)
    cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES" ${ARGN})
    fenwold_nvcc_flags()
    set(includeFlags "")
    foreach(dir IN LISTS ARG_INCLUDES)
        get_filename_component(dir ${dir} ABSOLUTE)
        list(APPEND includeFlags -I${dir})
    endforeach()
    set(objects "")
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(path ${source} ABSOLUTE)
        get_filename_component(name ${source} NAME_WE)
        set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir/${name}.o)
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir
            COMMAND ${FENWOLD_NVCC} ${nvccFlags} ${includeFlags} -MD -MF ${object}.d -MT ${object}
                    -c ${path} -o ${object}
            DEPENDS ${path}
            DEPFILE ${object}.d
            COMMENT "nvcc ${source}"
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    set(${objectsVar} ${objects} PARENT_SCOPE)
endfunction()

function(fenwold_gpu_library target)
    if(NOT FENWOLD_NVCC)
        return()
    endif()
    fenwold_nvcc_objects(${target} objects ${ARGN})
    fenwold_nvcc_flags()
    set(archive ${CMAKE_CURRENT_BINARY_DIR}/lib${target}.a)
    add_custom_command(OUTPUT ${archive}
        COMMAND ${FENWOLD_NVCC} ${nvccFlags} -lib ${objects} -o ${archive}
        DEPENDS ${objects}
        COMMENT "nvcc library ${target}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${archive})
    set_target_properties(${target} PROPERTIES FENWOLD_ARCHIVE ${archive})
endfunction()

function(fenwold_gpu_check target)
    if(NOT FENWOLD_NVCC)
        return()
    endif()
    cmake_parse_arguments(ARG "" "LIBRARY;SOURCE_NAME" "SOURCES;INCLUDES;LINK" ${ARGN})
    fenwold_nvcc_objects(${target} objects SOURCES ${ARG_SOURCES} INCLUDES ${ARG_INCLUDES})
    fenwold_nvcc_flags()
    get_target_property(archive ${ARG_LIBRARY} FENWOLD_ARCHIVE)
    # Inside the target's folder: a file named like the target beside it is two rules for one path to Ninja.
    set(program ${CMAKE_CURRENT_BINARY_DIR}/${target}.dir/${target})
    add_custom_command(OUTPUT ${program}
        COMMAND ${FENWOLD_NVCC} ${nvccFlags} ${objects} ${archive} ${ARG_LINK} -o ${program}
        DEPENDS ${objects} ${archive} ${ARG_LINK}
        COMMENT "nvcc program ${target}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${program})
    add_dependencies(${target} ${ARG_LIBRARY})
    add_test(NAME ${target}
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DSOURCE_NAME=${ARG_SOURCE_NAME}
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckGpuAssert.cmake)
endfunction()
