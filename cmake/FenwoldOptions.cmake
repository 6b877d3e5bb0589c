# Project-wide compile settings shared by every target.

option(FENWOLD_WERROR "Treat warnings as errors" OFF)
set(FENWOLD_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, address,undefined or thread")
option(FENWOLD_BENCHMARKS "Build the benchmark programs" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

if(FENWOLD_SANITIZE)
    # C and C++ only: nvcc-compiled sources never see these flags.
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-fsanitize=${FENWOLD_SANITIZE};-fno-omit-frame-pointer;-fno-sanitize-recover=all>")
    add_link_options(-fsanitize=${FENWOLD_SANITIZE})
endif()

# Warnings for our own targets (not for third-party code).
function(fenwold_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(FENWOLD_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A library whose static registrants (a module, reflected types, the global allocation operators) must all run in
# every program that links it, however it is reached: <name> links the archive <name>Archive whole. Sources, include
# folders and dependencies go on <name>Archive; everything else links <name>.
function(fenwold_registrant_library name)
    add_library(${name}Archive STATIC ${ARGN})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}Archive>")
endfunction()

# A GoogleTest executable registered with CTest, one CTest entry per test case.
function(fenwold_test target)
    add_executable(${target} ${ARGN})
    fenwold_warnings(${target})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "FENWOLD_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# A Google Benchmark program, plus a short CTest smoke run so CI sees that it still runs.
function(fenwold_benchmark target)
    if(NOT FENWOLD_BENCHMARKS)
        return()
    endif()
    add_executable(${target} ${ARGN})
    fenwold_warnings(${target})
    target_link_libraries(${target} PRIVATE benchmark::benchmark)
    add_test(NAME ${target}.smoke COMMAND ${target} --benchmark_min_time=0.001 --benchmark_filter=${FENWOLD_BENCH_SMOKE_FILTER})
    set_tests_properties(${target}.smoke PROPERTIES LABELS benchmark-smoke
                         ENVIRONMENT "FENWOLD_SOURCE_DIR=${PROJECT_SOURCE_DIR};FENWOLD_BENCH_SMOKE=1")
endfunction()
set(FENWOLD_BENCH_SMOKE_FILTER "." CACHE STRING "Benchmarks run by the smoke tests")
