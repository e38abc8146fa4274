#include "uploader/core/WinVersionKinds.h"

#include "rtl/StringRoutines.h"

#include <gtest/gtest.h>

namespace {

TWindowsVersionData Nt(std::uint32_t major, std::uint32_t minor, std::uint8_t productType = kNtWorkstation)
{
    TWindowsVersionData data;
    data.Major = major;
    data.Minor = minor;
    data.ProductType = productType;
    data.Build = 0x0A280000 | 2600;  // the high word is no part of the build in the text
    data.CsdVersion = L"Service Pack 2";
    data.NativeArchitecture = 0;     // x86
    return data;
}

TWindowsVersionData With(TWindowsVersionData data, void (*change)(TWindowsVersionData&))
{
    change(data);
    return data;
}

constexpr std::uint16_t Suite(int bit)
{
    return static_cast<std::uint16_t>(1u << bit);
}

}  // namespace

TEST(ClassifyWindows, NamesEveryRowOfTheTable)
{
    struct Case {
        const char* what;
        TWindowsVersionData data;
        const wchar_t* fullName;
        int productType;
        bool server;
    } cases[] = {
        {"XP Home", With(Nt(5, 1), [](auto& d) { d.SuiteMask = Suite(9); }), L"Microsoft Windows XP Home Edition", 9,
         false},
        {"XP Professional", Nt(5, 1), L"Microsoft Windows XP Professional", 9, false},
        {"2000 Professional", Nt(5, 0), L"Microsoft Windows 2000 Professional", 8, false},
        {"NT 4 workstation", Nt(4, 0), L"Microsoft Windows NT Workstation 4.0", 4, false},
        {"Vista 32", Nt(6, 0), L"Microsoft Windows Vista Professional", 13, false},
        {"Vista 64 under WOW64", With(Nt(6, 0), [](auto& d) { d.IsWow64 = true; }),
         L"Microsoft Windows Vista 64 Edition Professional", 14, false},
        // The 64-bit build is never under WOW64: the process itself tells that Windows is 64-bit.
        {"Vista 64 running the 64-bit build",
         With(Nt(6, 0), [](auto& d) { d.Is64BitProcess = true; d.NativeArchitecture = kArchitectureAMD64; }),
         L"Microsoft Windows Vista 64 Edition Professional", 14, false},
        // The native architecture names editions on 5.2 only; other 64-bit workstations keep theirs.
        {"Vista 64 home under WOW64",
         With(Nt(6, 0), [](auto& d) { d.IsWow64 = true; d.SuiteMask = Suite(9); d.NativeArchitecture = kArchitectureAMD64; }),
         L"Microsoft Windows Vista 64 Edition Home Edition", 14, false},
        {"XP 64-bit build on AMD64", With(Nt(5, 1), [](auto& d) { d.Is64BitProcess = true; d.NativeArchitecture = kArchitectureAMD64; }),
         L"Microsoft Windows XP Professional", 9, false},
        {"Longhorn server", Nt(6, 0, kNtServer), L"Microsoft Windows Server Longhorn Server 4.0", 15, true},
        {"Longhorn enterprise", With(Nt(6, 0, kNtServer), [](auto& d) { d.SuiteMask = Suite(1); }),
         L"Microsoft Windows Server Longhorn Server 4.0 Enterprise Edition", 15, true},
        {"2003 R2", With(Nt(5, 2, kNtServer), [](auto& d) { d.ServerR2 = true; }),
         L"Microsoft Windows Server 2003 R2 Standard Edition", 12, true},
        {"XP x64", With(Nt(5, 2), [](auto& d) { d.NativeArchitecture = kArchitectureAMD64; }),
         L"Microsoft Windows XP Professional x64 Edition ", 10, false},
        {"2003 web", With(Nt(5, 2, kNtServer), [](auto& d) { d.SuiteMask = Suite(10); }),
         L"Microsoft Windows Server 2003 family Web Edition", 11, true},
        {"2003 datacenter", With(Nt(5, 2, kNtDomainController), [](auto& d) { d.SuiteMask = Suite(7) | Suite(1); }),
         L"Microsoft Windows Server 2003 family Datacenter Edition", 11, true},
        {"2003 small business restricted", With(Nt(5, 2, kNtServer), [](auto& d) { d.SuiteMask = Suite(5); }),
         L"Microsoft Windows Server 2003 family Small Business Server ( Restricted )", 11, true},
        {"2003 small business", With(Nt(5, 2, kNtServer), [](auto& d) { d.SuiteMask = Suite(0) | Suite(5); }),
         L"Microsoft Windows Server 2003 family Small Business Server", 11, true},
        {"2003 x64 enterprise",
         With(Nt(5, 2, kNtServer), [](auto& d) { d.SuiteMask = Suite(1); d.NativeArchitecture = kArchitectureAMD64; }),
         L"Microsoft Windows Server 2003 family Enterprise x64 Edition", 11, true},
        {"2003 x64 standard",
         With(Nt(5, 2, kNtServer), [](auto& d) { d.NativeArchitecture = kArchitectureAMD64; }),
         L"Microsoft Windows Server 2003 family Standard x64 Edition", 11, true},
        {"2003 Itanium datacenter",
         With(Nt(5, 2, kNtServer), [](auto& d) { d.SuiteMask = Suite(7); d.NativeArchitecture = kArchitectureIA64; }),
         L"Microsoft Windows Server 2003 family Datacenter Edition for Itanium-based Systems", 11, true},
        {"2000 advanced server", With(Nt(5, 0, kNtServer), [](auto& d) { d.SuiteMask = Suite(1); }),
         L"Microsoft Windows Server 2000 family Advanced Server", 8, true},
        {"Windows 7 keeps no name", Nt(6, 1), L" Professional", 0, false},
        {"NT 4 without extended data",
         With(Nt(4, 0, kNtServer), [](auto& d) { d.ExtendedInfo = false; d.RegistryProductType = L"lanmannt"; }),
         L"Microsoft Windows NT Server 4.0 ", 4, false},
    };
    for (const auto& c : cases) {
        const auto type = ClassifyWindows(c.data);
        EXPECT_EQ(String(c.fullName), type.FullName) << c.what;
        EXPECT_EQ(c.productType, type.ProductType) << c.what;
        EXPECT_EQ(c.server, type.ServerFlag) << c.what;
        EXPECT_EQ(c.server, type.ProductKind.IsServer) << c.what;
    }
}

TEST(ClassifyWindows, NineXNamesComeFromTheServicePackLetter)
{
    struct Case {
        std::uint32_t minor;
        const wchar_t* csd;
        const wchar_t* fullName;
        int productType;
    } cases[] = {
        {0, L"", L"Microsoft Windows 95 ", 2},
        {0, L" C", L"Microsoft Windows 95 OSR2", 3},
        {0, L" B", L"Microsoft Windows 95 OSR2", 3},
        {10, L" A ", L"Microsoft Windows 98 SE", 6},
        {10, L"", L"Microsoft Windows 98 ", 5},
        {90, L" ", L"Microsoft Windows Millennium Edition", 7},
    };
    for (const auto& c : cases) {
        TWindowsVersionData data;
        data.PlatformId = kPlatformWindows;
        data.Major = 4;
        data.Minor = c.minor;
        data.CsdVersion = c.csd;
        const auto type = ClassifyWindows(data);
        EXPECT_EQ(String(c.fullName), type.FullName) << c.minor;
        EXPECT_EQ(c.productType, type.ProductType) << c.minor;
        EXPECT_EQ(Trim(String(c.csd)), type.ServicePack);
    }
    TWindowsVersionData win32s;
    win32s.PlatformId = kPlatformWin32s;
    EXPECT_EQ(L"Microsoft Win32s", ClassifyWindows(win32s).FullName);
}

TEST(ClassifyWindows, VersionsAndServicePackText)
{
    auto data = Nt(5, 1);
    data.ServicePackMajor = 2;
    const auto type = ClassifyWindows(data);
    EXPECT_EQ(L"5.1", type.OsVersion.NumberText);
    EXPECT_EQ(5, type.OsVersion.MajorNumber);
    EXPECT_EQ(L"2.0", type.ServicePackVersion.NumberText);
    EXPECT_EQ(L"Service Pack 2 (Build 2600)", type.ServicePack);

    auto nt4 = Nt(4, 0);
    nt4.Build = 1381;
    nt4.CsdVersion = L"service pack 6";
    EXPECT_EQ(L"service pack 6 (Build 1381)", ClassifyWindows(nt4).ServicePack);
    nt4.HasQ246009Hotfix = true;
    EXPECT_EQ(L"Service Pack 6a (Build 1381)", ClassifyWindows(nt4).ServicePack);
}

TEST(HasSuiteBit, ReadsOneBit)
{
    EXPECT_TRUE(HasSuiteBit(0x200, 9));
    EXPECT_FALSE(HasSuiteBit(0x200, 8));
    EXPECT_FALSE(HasSuiteBit(0xFFFFFFFF, 32));
    EXPECT_FALSE(HasSuiteBit(0xFFFFFFFF, -1));
}
