# The common start of a bench's own CMake project (bench/NAME/CMakeLists.txt, after project()): the
# build vocabulary and dependencies of the repository, its include roots, and the runtime library.
# A bench builds no tests: the folders it adds leave theirs out (CV_TESTS), so that a bench depends on
# no test source.
set(CV_TESTS OFF)
include(${CMAKE_CURRENT_LIST_DIR}/Project.cmake)
include(${CV_ROOT}/cmake/Dependencies.cmake)
add_subdirectory(${CV_ROOT}/platform/rtl rtl EXCLUDE_FROM_ALL)
