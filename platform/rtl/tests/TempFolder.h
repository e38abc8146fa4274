#pragma once
// A fresh folder for one test's files, removed with everything in it at the end of the test.
#include "rtl/String.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TTempFolder {
public:
    TTempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("rtl_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The full name of a file in the folder, as the runtime's file routines take it.
    String File(const String& name) const
    {
#ifdef _WIN32
        return (m_path / name).wstring();
#else
        return Utf8ToString((m_path / StringToUtf8(name)).string());
#endif
    }

private:
    std::filesystem::path m_path;
};
