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

# CV_TESTS off leaves every test out (a build of the programs alone): cv_test does nothing, and a
# folder puts its other test steps (fixtures, copies, test sources of other folders) under if(CV_TESTS).
option(CV_TESTS "Build and register the tests" ON)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_library(cv_options INTERFACE)
target_include_directories(cv_options INTERFACE ${CV_ROOT} ${CV_ROOT}/platform)
target_compile_options(cv_options INTERFACE -Wall -Wextra)
if(CV_WINDOWS)
    # __STDC_CONSTANT_MACROS: FFmpeg's headers need it (cmake/Dependencies.cmake); a unit compiled with
    # a macro its precompiled header was not made with cannot use that header and parses everything
    # again, so every unit gets it.
    target_compile_definitions(cv_options INTERFACE
        UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX __STDC_CONSTANT_MACROS)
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

# Precompiled headers. Most of a translation unit's compile time goes into the standard library, the
# Windows headers and GoogleTest, which nearly every source includes; each of them is parsed once per
# kind of target instead of once per source. A target's kind follows from what it links:
#   std      portable code (the native flavour, and the portable cores in the Windows build)
#   windows  code on the Windows API (links a system library, or a library that does)
# and a test adds GoogleTest to its kind. One object library per kind owns the header; the targets of
# that kind reuse it. Only names found through the include path go in, so that the header's text is
# the same in every clone and the compiler cache shares it. The fuzz flavour precompiles nothing.
# A portable unit never gets the Windows headers this way: their macros rename names of portable
# classes (LoadImage, GetObject, ...) in the units that see them, so a portable library compiled with
# them would no longer match its own headers as other units see them.
option(CV_PRECOMPILED_HEADERS "Precompile the standard, Windows and GoogleTest headers" ON)
set(CV_PCH_STD
    <algorithm> <array> <atomic> <chrono> <cstdint> <cstring> <functional> <map> <memory> <mutex>
    <optional> <string> <string_view> <utility> <vector>)
# winsock2.h before windows.h, as a source that uses sockets must include them.
set(CV_PCH_WINDOWS <winsock2.h> <windows.h> <wrl/client.h>)
set(CV_PCH_TESTS <gtest/gtest.h>)

# The kind of a target linking deps: windows when one of them is a system library (a plain name, not
# a target) or a target of that kind.
function(cv_pch_kind deps out)
    set(kind std)
    if(CV_WINDOWS)
        foreach(dep IN LISTS deps)
            if(NOT TARGET ${dep})
                set(kind windows)
            else()
                get_target_property(dep_kind ${dep} CV_PCH_KIND)
                if(dep_kind STREQUAL "windows")
                    set(kind windows)
                endif()
            endif()
        endforeach()
    endif()
    set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The tests' own code (the test programs and the TEST_SUPPORT libraries only they link) compiles with
# CV_TEST_OPTIMIZATION instead of the build type's level: it is half of what a build compiles, and a
# test spends its run time in the libraries under test, which keep the build type's options (and so
# behave and perform as the programs' do). Empty: the build type's level.
set(CV_TEST_OPTIMIZATION "" CACHE STRING "Optimisation option of the tests' own code, e.g. -O1 (empty: the build type's)")

# cv_use_test_optimization(target): the tests' level for a target of the tests' own code.
function(cv_use_test_optimization target)
    if(CV_TEST_OPTIMIZATION AND NOT CV_FLAVOUR STREQUAL "fuzz")
        target_compile_options(${target} PRIVATE ${CV_TEST_OPTIMIZATION})
    endif()
endfunction()

# cv_use_precompiled_headers(target deps tests-or-empty)
function(cv_use_precompiled_headers target deps tests)
    cv_pch_kind("${deps}" kind)
    set_property(TARGET ${target} PROPERTY CV_PCH_KIND ${kind})
    if(CV_FLAVOUR STREQUAL "fuzz" OR NOT CV_PRECOMPILED_HEADERS)
        return()
    endif()
    set(owner cv_pch_${kind}${tests})
    if(NOT TARGET ${owner})
        set(headers ${CV_PCH_STD})
        if(kind STREQUAL "windows")
            list(PREPEND headers ${CV_PCH_WINDOWS})
        endif()
        if(tests)
            list(APPEND headers ${CV_PCH_TESTS})
        endif()
        set(source ${CMAKE_BINARY_DIR}/precompiled/${owner}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of the ${kind}${tests} precompiled header.\n")
        add_library(${owner} OBJECT ${source})
        target_link_libraries(${owner} PRIVATE cv_options)
        if(tests)
            # A precompiled header serves only units compiled at its own level.
            target_link_libraries(${owner} PRIVATE cv::gtest_main)
            cv_use_test_optimization(${owner})
        endif()
        list(TRANSFORM headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
        target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# Unity batches: a library's or a test's C++ sources compile CV_UNITY_BATCH at a time, as one unit that
# includes them, so that the headers they share are parsed and the compiler started once per batch
# instead of once per file. The batch file names its sources relative to the repository's root (on the
# include path), so that its text is the same in every clone and the compiler cache shares it. A source
# that cannot share a unit with others (file-local names that clash with another's) is listed in
# cmake/UnityAlone.cmake (a whole folder as "folder/") and compiles alone, as does one with compile
# options of its own. 0 or 1 turns batching off; the fuzz flavour never batches.
if(CV_FLAVOUR STREQUAL "fuzz")
    set(cv_unity_default 0)
else()
    set(cv_unity_default 8)
endif()
set(CV_UNITY_BATCH ${cv_unity_default} CACHE STRING "Sources per unity batch (0: no batches)")
include(${CMAKE_CURRENT_LIST_DIR}/UnityAlone.cmake)

# cv_unity_sources(target sources out): sources with the batchable ones replaced by batch files.
function(cv_unity_sources target sources out)
    if(CV_FLAVOUR STREQUAL "fuzz" OR CV_UNITY_BATCH LESS 2)
        set(${out} ${sources} PARENT_SCOPE)
        return()
    endif()
    set(result)
    set(batchable)
    foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH relative ${CV_ROOT} ${path})
        get_source_file_property(own_options ${source} COMPILE_OPTIONS)
        get_filename_component(folder ${relative} DIRECTORY)
        if(path MATCHES "\\.cpp$" AND path MATCHES "^${CV_ROOT}/" AND NOT own_options
           AND NOT relative IN_LIST CV_UNITY_ALONE AND NOT "${folder}/" IN_LIST CV_UNITY_ALONE)
            list(APPEND batchable ${path})
        else()
            list(APPEND result ${source})
        endif()
    endforeach()
    list(LENGTH batchable count)
    if(count LESS 2)
        set(${out} ${sources} PARENT_SCOPE)
        return()
    endif()
    list(GET batchable -1 last)
    set(index 0)
    set(content "")
    set(in_batch 0)
    foreach(path IN LISTS batchable)
        file(RELATIVE_PATH relative ${CV_ROOT} ${path})
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR in_batch "${in_batch} + 1")
        if(in_batch EQUAL CV_UNITY_BATCH OR path STREQUAL last)
            set(batch ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
            file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
            list(APPEND result ${batch})
            math(EXPR index "${index} + 1")
            set(content "")
            set(in_batch 0)
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# cv_library(name SOURCES a.cpp ... [DEPS lib ...] [TEST_SUPPORT])
# TEST_SUPPORT: a library that only tests link (fixtures, fakes, drivers); it is compiled as the
# tests' own code is, with their precompiled header.
function(cv_library name)
    cmake_parse_arguments(ARG "TEST_SUPPORT" "" "SOURCES;DEPS" ${ARGN})
    cv_unity_sources(${name} "${ARG_SOURCES}" sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC cv_options ${ARG_DEPS})
    if(ARG_TEST_SUPPORT AND CV_TEST_OPTIMIZATION AND NOT CV_FLAVOUR STREQUAL "fuzz")
        target_link_libraries(${name} PRIVATE cv::gtest_main)
        cv_use_test_optimization(${name})
        cv_use_precompiled_headers(${name} "${ARG_DEPS}" tests)
    else()
        cv_use_precompiled_headers(${name} "${ARG_DEPS}" "")
    endif()
endfunction()

# cv_test_helper(name SOURCE helper.cpp DEPS lib ...): a helper source that many test programs list
# (fixture paths, skin loaders, window drivers) compiled once, as a TEST_SUPPORT library `name`. A test
# registered after it that lists the source links the library instead of compiling the source again.
function(cv_test_helper name)
    if(CV_FLAVOUR STREQUAL "fuzz" OR NOT CV_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
    get_filename_component(path ${ARG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    cv_library(${name} SOURCES ${path} DEPS ${ARG_DEPS} TEST_SUPPORT)
    target_link_libraries(${name} PRIVATE cv::gtest_main)
    set_property(GLOBAL PROPERTY CV_TEST_HELPER_OF_${path} ${name})
endfunction()

# cv_test_helpers_linked(sources deps): sources without the helpers built by cv_test_helper, and deps
# with those helpers' libraries.
function(cv_test_helpers_linked sources_var deps_var)
    set(sources)
    set(deps ${${deps_var}})
    foreach(source IN LISTS ${sources_var})
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_property(helper GLOBAL PROPERTY CV_TEST_HELPER_OF_${path})
        if(helper)
            list(APPEND deps ${helper})
        else()
            list(APPEND sources ${source})
        endif()
    endforeach()
    set(${sources_var} ${sources} PARENT_SCOPE)
    set(${deps_var} ${deps} PARENT_SCOPE)
endfunction()

# cv_test(name SOURCES a_test.cpp ... [DEPS lib ...] [LABELS ...] [NO_DISPLAY] [TIMEOUT seconds, 300 unless given]
#         [SHARDS n])
# One CTest test per executable: a Wine process start is too dear to spend one per test case. A long
# executable runs as SHARDS CTest tests name_1ofN ... name_NofN instead, each running every Nth of its
# cases (GoogleTest's sharding), so that they can run side by side; cv_tests_of(name var) names them.
# A Windows test takes one display slot of the test run (scripts/wine-tests.sh: a virtual display, sound
# source and Wine prefix of its own): windows of two tests on one screen would cover each other in screen
# captures and take each other's focus and mouse. NO_DISPLAY marks a test that shows no window and may
# run beside the others. A Windows test program links the checking allocator (testing/MemoryCheck.h).
function(cv_test name)
    if(CV_FLAVOUR STREQUAL "fuzz" OR NOT CV_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "NO_DISPLAY" "TIMEOUT;SHARDS" "SOURCES;DEPS;LABELS" ${ARGN})
    # Every test has a time limit of its own, so that one that hangs fails instead of holding the
    # whole run.
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    cv_test_helpers_linked(ARG_SOURCES ARG_DEPS)
    cv_unity_sources(${name} "${ARG_SOURCES}" sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE cv_options ${ARG_DEPS} cv::gtest_main)
    if(CV_WINDOWS)
        # The checking allocator (testing/MemoryCheck.h): a touch of freed memory or a write past a
        # block's end ends the test with a message naming it.
        target_link_libraries(${name} PRIVATE cv_memory_check)
    endif()
    # A unity source includes the test files, so GCC sees each file's fixtures (kept in anonymous
    # namespaces) from a file that is not the one compiled and warns of every TEST_F built on them.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    cv_use_test_optimization(${name})
    cv_use_precompiled_headers(${name} "${ARG_DEPS}" tests)
    # Tests find their fixtures and golden pictures under the source tree named at run time, so that
    # the compiler cache stays shared between clones.
    if(CV_WINDOWS)
        set(source_dir "Z:${CV_ROOT}")
    else()
        set(source_dir "${CV_ROOT}")
    endif()
    if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
        set(shards 1)
    else()
        set(shards ${ARG_SHARDS})
    endif()
    set(tests)
    foreach(shard RANGE 1 ${shards})
        set(environment "CV_SOURCE_DIR=${source_dir}")
        if(shards EQUAL 1)
            set(test ${name})
        else()
            set(test ${name}_${shard}of${shards})
            math(EXPR index "${shard} - 1")
            list(APPEND environment "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
        endif()
        add_test(NAME ${test} COMMAND ${name} --gtest_color=no)
        set_tests_properties(${test} PROPERTIES LABELS "${CV_FLAVOUR};${ARG_LABELS}"
            ENVIRONMENT "${environment}" TIMEOUT ${ARG_TIMEOUT})
        if(CV_WINDOWS AND NOT ARG_NO_DISPLAY)
            set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS "displays:1")
        endif()
        list(APPEND tests ${test})
    endforeach()
    set_property(GLOBAL PROPERTY CV_TESTS_OF_${name} ${tests})
endfunction()

# cv_tests_of(name var): the CTest tests that run the test executable `name` (one, or one per shard).
function(cv_tests_of name var)
    get_property(tests GLOBAL PROPERTY CV_TESTS_OF_${name})
    set(${var} ${tests} PARENT_SCOPE)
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
    cv_use_precompiled_headers(${name} "${ARG_DEPS}" "")
    # Sections start on page boundaries in the file too, so the loader can map them straight from
    # the file; one that cannot reads the image into the process's own memory (Wine does, for the
    # whole image), which costs start-up time and private memory.
    target_link_options(${name} PRIVATE -municode -Wl,--file-alignment,4096)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# cv_bench(name SOURCES ... [DEPS ...] [WIDE_MAIN]): a bench program of bench/<folder>/, in the Windows
# build only and outside its default target, linked against the same libraries as the tests and
# programs. The target "benches" builds every bench, "bench_<folder>" those of one folder; the
# programs land in <build>/bench/<folder>/. WIDE_MAIN: the program's entry is wmain.
function(cv_bench name)
    if(NOT CV_WINDOWS)
        return()
    endif()
    cmake_parse_arguments(ARG "WIDE_MAIN" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE cv_options ${ARG_DEPS})
    # The benches' shared timing and statistics: #include "common/BenchStats.h".
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
    if(ARG_WIDE_MAIN)
        target_link_options(${name} PRIVATE -municode)
    endif()
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    if(NOT TARGET bench_${folder})
        add_custom_target(bench_${folder})
        add_dependencies(benches bench_${folder})
    endif()
    add_dependencies(bench_${folder} ${name})
endfunction()
