# Cross-compiles the Windows x64 programs with MinGW-w64 (posix threads, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${CV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${CV_MINGW_PREFIX}-windres)
set(CMAKE_AR           /usr/bin/${CV_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${CV_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${CV_MINGW_PREFIX} $ENV{CV_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run through Wine; the wrapper picks the prefix and display the test script made.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
