#include "uploader/core/WinVersion.h"

#include <gtest/gtest.h>

#include <windows.h>

// The running system is whatever Wine (or Windows) says it is: the real call must agree with the
// version it reports, and a 64-bit program is never under WOW64.
TEST(WinVersion, TheRealCallNamesTheRunningSystem)
{
    TWindowsTypeEx type;
    GetWindowsType(type);
    EXPECT_GE(type.OsVersion.MajorNumber, 5);
    EXPECT_EQ(std::to_wstring(type.OsVersion.MajorNumber) + L"." + std::to_wstring(type.OsVersion.MinorNumber),
              type.OsVersion.NumberText);
    EXPECT_NE(0u, type.BuildNumber);
    EXPECT_FALSE(IsWow64());
    EXPECT_EQ(type.ProductType == kWindowsTypeVista64, IsVista64Edition());
}
