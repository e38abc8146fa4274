#pragma once
// A test that runs a step once more because of the platform, not of us (Wine's urlmon standing still in a
// large transfer under load), says so here: the line goes to the test's output and to the file the run
// names in CV_SECOND_CHANCES_FILE, and scripts/wine-tests.sh lists every such line at the end of the run,
// so that how often the platform needed it stays in sight.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

namespace testing_support {

inline void NoteSecondChance(const std::string& why)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program = path;
    program = program.substr(program.find_last_of(L"\\/") + 1);
    const std::string line = std::string(program.begin(), program.end()) + ": " + why + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    if (const wchar_t* fileName = _wgetenv(L"CV_SECOND_CHANCES_FILE")) {
        if (FILE* file = _wfopen(fileName, L"a")) {
            std::fputs(line.c_str(), file);
            std::fclose(file);
        }
    }
}

}  // namespace testing_support
