// Only Wine's failed start earns a second start; any other failure is the test's to report.
#include "testing/SecondChance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The notes go to a file of the test's own, not into the run's list of the platform's second chances.
class TNotesFile {
public:
    TNotesFile()
    {
        if (const wchar_t* before = _wgetenv(L"CV_SECOND_CHANCES_FILE"))
            m_before = before;
        std::filesystem::remove(m_path);
        _wputenv_s(L"CV_SECOND_CHANCES_FILE", m_path.c_str());
    }
    ~TNotesFile()
    {
        _wputenv_s(L"CV_SECOND_CHANCES_FILE", m_before.c_str());
        std::filesystem::remove(m_path);
    }
    TNotesFile(const TNotesFile&) = delete;
    TNotesFile& operator=(const TNotesFile&) = delete;

    std::string Text() const
    {
        std::ifstream file{std::filesystem::path(m_path)};
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::wstring m_path = (std::filesystem::temp_directory_path() / L"second-chance-notes.txt").wstring();
    std::wstring m_before;
};

struct TStartCase {
    const char* Name;
    DWORD FirstError;
    BOOL SecondResult;
    BOOL Expected;
    int ExpectedCalls;
};

class ProcessSecondChance : public ::testing::TestWithParam<TStartCase> {};

TEST_P(ProcessSecondChance, OnlyWinesFailedStartIsMadeOnceMore)
{
    const TStartCase& start = GetParam();
    const TNotesFile notes;
    int calls = 0;
    const BOOL started = testing_support::StartProcessWithSecondChance("a stand-in", [&] {
        ++calls;
        if (calls == 1) {
            ::SetLastError(start.FirstError);
            return FALSE;
        }
        return start.SecondResult;
    });
    EXPECT_EQ(start.Expected, started);
    EXPECT_EQ(start.ExpectedCalls, calls);
    const std::string said = "testing_tests.exe: Wine did not start a stand-in (ERROR_INTERNAL_ERROR); starting it once more\n";
    EXPECT_EQ(start.ExpectedCalls == 2 ? said : "", notes.Text());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ProcessSecondChance,
    ::testing::Values(TStartCase{"WineFailedItThenItStarted", ERROR_INTERNAL_ERROR, TRUE, TRUE, 2},
                      TStartCase{"WineFailedItTwice", ERROR_INTERNAL_ERROR, FALSE, FALSE, 2},
                      TStartCase{"NoSuchProgram", ERROR_FILE_NOT_FOUND, TRUE, FALSE, 1},
                      TStartCase{"NotAllowed", ERROR_ACCESS_DENIED, TRUE, FALSE, 1}),
    [](const ::testing::TestParamInfo<TStartCase>& info) { return std::string(info.param.Name); });

TEST(ProcessSecondChance, AStartThatSucceedsIsMadeOnce)
{
    const TNotesFile notes;
    int calls = 0;
    EXPECT_TRUE(testing_support::StartProcessWithSecondChance("a stand-in", [&] { return ++calls, TRUE; }));
    EXPECT_EQ(1, calls);
    EXPECT_EQ("", notes.Text());
}

}  // namespace
