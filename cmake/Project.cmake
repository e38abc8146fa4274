# The build's vocabulary: every folder's CMakeLists uses these instead of raw add_library/add_executable,
# so that flags, include roots and test registration are the same everywhere.
#
# CV_FLAVOUR is one of
#   windows  the MinGW-w64 cross build of everything; tests run under Wine
#   native   the host build of the portable layer, with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz     the host build of the portable parsers' libFuzzer targets (clang)
# CV_WINDOWS is true in the first; folders add their Windows-only targets under it.

set(CV_FLAVOUR "windows" CACHE STRING "windows, native or fuzz")
set_property(CACHE CV_FLAVOUR PROPERTY STRINGS windows native fuzz)
if(CV_FLAVOUR STREQUAL "windows")
    set(CV_WINDOWS TRUE)
else()
    set(CV_WINDOWS FALSE)
endif()

# The repository's root, for a folder that names a file of another folder (also from a bench's project).
get_filename_component(CV_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# CV_TESTS off (the bench projects) leaves every test out: cv_test does nothing, and a folder puts its
# other test steps (fixtures, copies, test sources of other folders) under if(CV_TESTS).
option(CV_TESTS "Build and register the tests" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_library(cv_options INTERFACE)
target_include_directories(cv_options INTERFACE ${CV_ROOT} ${CV_ROOT}/platform)
target_compile_options(cv_options INTERFACE -Wall -Wextra)
if(CV_WINDOWS)
    target_compile_definitions(cv_options INTERFACE
        UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX)
    # One self-contained exe/dll each: no MinGW runtime DLLs to ship or to find under Wine.
    target_link_options(cv_options INTERFACE -static -static-libgcc -static-libstdc++)
elseif(CV_FLAVOUR STREQUAL "native")
    target_compile_options(cv_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(cv_options INTERFACE -fsanitize=address,undefined)
elseif(CV_FLAVOUR STREQUAL "fuzz")
    target_compile_options(cv_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(cv_options INTERFACE -fsanitize=address,undefined)
endif()

# cv_library(name SOURCES a.cpp ... [DEPS lib ...])
function(cv_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC cv_options ${ARG_DEPS})
endfunction()

# cv_test(name SOURCES a_test.cpp ... [DEPS lib ...] [LABELS ...] [NO_DISPLAY] [TIMEOUT seconds, 300 unless given])
# One CTest test per executable: a Wine process start is too dear to spend one per test case.
# Windows tests take the virtual display one at a time: windows of two tests would cover each other in
# screen captures and take each other's focus and mouse. NO_DISPLAY marks a test that shows no window
# and may run beside the others.
function(cv_test name)
    if(CV_FLAVOUR STREQUAL "fuzz" OR NOT CV_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "NO_DISPLAY" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
    # Every test has a time limit of its own, so that one that hangs fails instead of holding the
    # whole run.
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE cv_options ${ARG_DEPS} cv::gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    # Tests find their fixtures and golden pictures under the source tree named at run time, so that
    # the compiler cache stays shared between clones.
    if(CV_WINDOWS)
        set(source_dir "Z:${CV_ROOT}")
    else()
        set(source_dir "${CV_ROOT}")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${CV_FLAVOUR};${ARG_LABELS}"
        ENVIRONMENT "CV_SOURCE_DIR=${source_dir}" TIMEOUT ${ARG_TIMEOUT})
    if(CV_WINDOWS AND NOT ARG_NO_DISPLAY)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK virtual_display)
    endif()
endfunction()

# cv_fuzz_target(name SOURCES fuzz_x.cpp ... [DEPS lib ...]); built in the fuzz flavour only.
function(cv_fuzz_target name)
    if(NOT CV_FLAVOUR STREQUAL "fuzz")
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE cv_options ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY CV_FUZZ_TARGETS ${name})
endfunction()

# cv_program(name SOURCES ... [DEPS ...]): a window program with wWinMain. Programs land together in
# <build>/bin, the program folder whose data files (skins, languages, pictures) they find beside them.
function(cv_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} WIN32 ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE cv_options ${ARG_DEPS})
    target_link_options(${name} PRIVATE -municode)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
