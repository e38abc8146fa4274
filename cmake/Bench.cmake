# The common start of a bench's own CMake project (bench/NAME/CMakeLists.txt, after project()): the
# build vocabulary and dependencies of the repository, its include roots, and the runtime library.
get_filename_component(CV_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/../.. ABSOLUTE)
include(${CV_ROOT}/cmake/Project.cmake)
include(${CV_ROOT}/cmake/Dependencies.cmake)
# Project.cmake's include roots name the bench's folder; the sources include from the repository's.
target_include_directories(cv_options INTERFACE ${CV_ROOT} ${CV_ROOT}/platform)
add_subdirectory(${CV_ROOT}/platform/rtl rtl EXCLUDE_FROM_ALL)
