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

// Wine now and then fails a process in its start-up, before a line of the program runs: CreateProcess
// then says ERROR_INTERNAL_ERROR, the child having ended before it told the server it had started. Seen
// once in a loaded run of the whole suite (a load helper of the format tests); the same start succeeds
// when asked again. It is the platform's fault, not the started program's, and the same as the test
// programs' failed starts that scripts/wine-run.sh repeats: such a start is made once more, and noted.
// `start` calls CreateProcess and returns what it returned.
template <typename Start>
BOOL StartProcessWithSecondChance(const std::string& what, Start start)
{
    if (start())
        return TRUE;
    if (::GetLastError() != ERROR_INTERNAL_ERROR)
        return FALSE;
    NoteSecondChance("Wine did not start " + what + " (ERROR_INTERNAL_ERROR); starting it once more");
    return start();
}

}  // namespace testing_support
