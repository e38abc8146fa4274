# Outside libraries as imported targets named cv::<name>, the same in every flavour.
# On Windows they come from MinGW's packages and from the dependency cache that scripts/setup.sh fills
# (CV_DEPS_PREFIX); natively from the host's packages.

set(CV_DEPS_PREFIX "$ENV{CV_DEPS_PREFIX}" CACHE PATH "Prefix of the MinGW dependency cache")

function(cv_import name library include_dir)
    add_library(cv::${name} STATIC IMPORTED GLOBAL)
    set_target_properties(cv::${name} PROPERTIES
        IMPORTED_LOCATION ${library}
        INTERFACE_INCLUDE_DIRECTORIES ${include_dir})
endfunction()

if(CV_WINDOWS)
    if(NOT CV_DEPS_PREFIX OR NOT EXISTS ${CV_DEPS_PREFIX}/include)
        message(FATAL_ERROR "CV_DEPS_PREFIX (${CV_DEPS_PREFIX}) holds no dependencies: run scripts/setup.sh")
    endif()
    set(mingw /usr/x86_64-w64-mingw32)
    cv_import(zlib ${mingw}/lib/libz.a ${mingw}/include)
    cv_import(jpeg ${CV_DEPS_PREFIX}/lib/libjpeg.a ${CV_DEPS_PREFIX}/include)
    cv_import(pcre2-8 ${CV_DEPS_PREFIX}/lib/libpcre2-8.a ${CV_DEPS_PREFIX}/include)
    cv_import(pcre2-16 ${CV_DEPS_PREFIX}/lib/libpcre2-16.a ${CV_DEPS_PREFIX}/include)
    set_property(TARGET cv::pcre2-8 cv::pcre2-16 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
    cv_import(gtest ${CV_DEPS_PREFIX}/lib/libgtest.a ${CV_DEPS_PREFIX}/include)
    cv_import(gtest_main_lib ${CV_DEPS_PREFIX}/lib/libgtest_main.a ${CV_DEPS_PREFIX}/include)
    add_library(cv::gtest_main INTERFACE IMPORTED GLOBAL)
    target_link_libraries(cv::gtest_main INTERFACE cv::gtest_main_lib cv::gtest)

    # FFmpeg (LGPL) for the encoder component: shared DLLs, linked through their import libraries and
    # shipped beside the programs and tests that load them (cv_ship_ffmpeg).
    set(CV_FFMPEG_DLLS "")
    foreach(lib avutil swresample swscale avcodec avformat)
        file(GLOB dll ${CV_DEPS_PREFIX}/bin/${lib}-*.dll)
        if(NOT dll)
            message(WARNING "FFmpeg is not in ${CV_DEPS_PREFIX}: run scripts/setup.sh; no encoder component")
            break()
        endif()
        add_library(cv::ffmpeg-${lib} SHARED IMPORTED GLOBAL)
        set_target_properties(cv::ffmpeg-${lib} PROPERTIES
            IMPORTED_LOCATION ${dll}
            IMPORTED_IMPLIB ${CV_DEPS_PREFIX}/lib/lib${lib}.dll.a
            INTERFACE_INCLUDE_DIRECTORIES ${CV_DEPS_PREFIX}/include)
        list(APPEND CV_FFMPEG_DLLS ${dll})
    endforeach()
    if(TARGET cv::ffmpeg-avformat)
        add_library(cv::ffmpeg INTERFACE IMPORTED GLOBAL)
        target_link_libraries(cv::ffmpeg INTERFACE
            cv::ffmpeg-avformat cv::ffmpeg-avcodec cv::ffmpeg-swscale cv::ffmpeg-swresample cv::ffmpeg-avutil)
        # FFmpeg's headers use the C99 constant macros, which C++ hides unless asked.
        target_compile_definitions(cv::ffmpeg INTERFACE __STDC_CONSTANT_MACROS)
    endif()
else()
    find_package(ZLIB REQUIRED)
    add_library(cv::zlib ALIAS ZLIB::ZLIB)
    find_package(JPEG REQUIRED)
    add_library(cv::jpeg ALIAS JPEG::JPEG)
    if(NOT CV_FLAVOUR STREQUAL "fuzz")
        find_package(GTest REQUIRED)
        add_library(cv::gtest_main INTERFACE IMPORTED GLOBAL)
        target_link_libraries(cv::gtest_main INTERFACE GTest::gtest_main)
    endif()
endif()

# Copies the FFmpeg DLLs into the folder of target's file, where Windows looks for a module's DLLs first.
function(cv_ship_ffmpeg target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CV_FFMPEG_DLLS} $<TARGET_FILE_DIR:${target}>
        VERBATIM)
endfunction()

# Copies the DLL built by target `module` beside target's file, where its graphs take it from as the
# program takes it from its own folder. The copy is a step of every build, not of target's link: a change
# to the module alone would otherwise leave the old copy beside a target that did not relink.
function(cv_ship_module target module)
    set(copy ${target}_ships_${module})
    add_custom_target(${copy}
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${module}> $<TARGET_FILE_DIR:${target}>
        VERBATIM)
    add_dependencies(${copy} ${module})
    add_dependencies(${target} ${copy})
endfunction()
