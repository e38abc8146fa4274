# System libraries that a program's start does not need are loaded at their first call, not with the
# program: under Wine each one (with what it pulls in: wininet brings mpr and ws2_32, winmm brings
# msacm32, shell32 brings shcore and shlwapi) costs the start a few milliseconds before the first line
# of ours runs. Every name listed here, as the folders' DEPS spell it, becomes an imported target of
# that name whose link library is a delay-import library made from the tool chain's import library;
# the folders keep their DEPS as they are. A program calls these only where it uses the network (the download component, the update check),
# the media pipeline's timers, variants and strings of automation, or the shell (the tray, folders,
# opening files), never before its first window shows. Libraries that the first window needs anyway
# (comctl32 for the image lists, ole32 for COM on the GUI thread) would gain nothing here.
set(CV_DELAY_LOADED_LIBRARIES wininet urlmon winmm oleaut32 shell32)

function(cv_make_delay_import_library name out)
    find_library(import_library_${name} NAMES ${name} REQUIRED)
    set(import_library ${import_library_${name}})
    set(dir ${CMAKE_BINARY_DIR}/delay-imports)
    set(library ${dir}/lib${name}_delay.a)
    set(${out} ${library} PARENT_SCOPE)
    if(EXISTS ${library} AND NOT ${import_library} IS_NEWER_THAN ${library})
        return()
    endif()
    file(MAKE_DIRECTORY ${dir})
    # The functions of the import library are its code symbols (each a jump through its import slot).
    execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${import_library}
        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[0-9a-fA-F]+ T [A-Za-z_][A-Za-z0-9_@]*" functions "${symbols}")
    set(definitions "EXPORTS\n")
    foreach(function IN LISTS functions)
        string(REGEX REPLACE "^[0-9a-fA-F]+ T " "" function "${function}")
        string(APPEND definitions "${function}\n")
    endforeach()
    file(WRITE ${dir}/${name}.def "${definitions}")
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dir}/${name}.def --dllname ${name}.dll
        --output-delaylib ${library} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(CV_WINDOWS)
    foreach(name IN LISTS CV_DELAY_LOADED_LIBRARIES)
        cv_make_delay_import_library(${name} library)
        add_library(${name} INTERFACE IMPORTED GLOBAL)
        # The helper that loads the library at the first call comes with the tool chain.
        set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${library};delayimp")
    endforeach()
endif()
