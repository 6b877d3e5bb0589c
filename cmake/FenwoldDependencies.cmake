# The packages the build uses, each found once. LodePNG has no CMake package of its own: LodePNG::LodePNG stands for
# it, and every target that reads or writes PNG files links that.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
if(FENWOLD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()

find_library(LODEPNG_LIBRARY lodepng REQUIRED)
find_path(LODEPNG_INCLUDE_DIR lodepng.h REQUIRED)
add_library(LodePNG::LodePNG UNKNOWN IMPORTED)
set_target_properties(LodePNG::LodePNG PROPERTIES
    IMPORTED_LOCATION ${LODEPNG_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${LODEPNG_INCLUDE_DIR})
