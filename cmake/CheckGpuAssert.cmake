# Runs PROGRAM and checks the nvcc build's error path: exit status 0 (the program caught thrust::system_error in the
# CUDA category) and a "GPUassert: <text> <file> <line>" line on standard error naming SOURCE_NAME.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "standard output:\n${out}")
message(STATUS "standard error:\n${err}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
string(REGEX MATCH "GPUassert: [^\n]+ [^ \n]*${SOURCE_NAME} [0-9]+\n" line "${err}")
if(line STREQUAL "")
    message(FATAL_ERROR "no GPUassert line naming ${SOURCE_NAME} on standard error")
endif()
