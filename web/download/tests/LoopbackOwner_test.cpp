// Each test program talks to a loopback server of its own: what the platform still does for one
// program after a test has moved on (a redirect loop it follows in the background, a body it still
// sends) must never reach the server of another program running beside it.
#include "testing/LoopbackHttp.h"
#include "web/download/tests/DownloadProbe.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

TEST(LoopbackServerTest, ServesThisTestProgramAlone)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program = path;
    program = program.substr(program.find_last_of(L"\\/") + 1);
    program = program.substr(0, program.rfind(L'.'));

    const std::string owner = download_test::FetchDirect(testing_support::LoopbackUrl(L"/_owner"));
    EXPECT_EQ(std::wstring(owner.begin(), owner.end()), program);
}

}  // namespace
