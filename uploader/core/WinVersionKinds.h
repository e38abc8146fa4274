#pragma once
// Names the Windows version and edition from what the system reports. The naming is a pure
// function of the version data, so every row of the table can be tested on any machine;
// WinVersion.h gathers the data from the running system.
#include "rtl/String.h"

#include <cstdint>
#include <optional>

struct TWindowsProductKind {
    String Edition;
    bool IsServer = false;
};

struct TWindowsProductVersion {
    String NumberText;  // major "." minor
    std::int32_t MajorNumber = 0;
    std::int32_t MinorNumber = 0;
};

struct TWindowsTypeEx {
    String FullName;
    String ProductName;
    TWindowsProductKind ProductKind;
    int ProductType = 0;
    TWindowsProductVersion OsVersion;
    std::uint32_t BuildNumber = 0;
    bool ServerFlag = false;
    String ServicePack;
    TWindowsProductVersion ServicePackVersion;
};

// The platform ids and values of the version structure.
enum : std::uint32_t { kPlatformWin32s = 0, kPlatformWindows = 1, kPlatformNT = 2 };
enum : std::uint8_t { kNtWorkstation = 1, kNtDomainController = 2, kNtServer = 3 };
enum : std::uint16_t { kArchitectureIA64 = 6, kArchitectureAMD64 = 9, kArchitectureUnknown = 0xFFFF };

// What the detection asks of the system.
struct TWindowsVersionData {
    bool ExtendedInfo = true;  // the extended version structure was answered
    std::uint32_t PlatformId = kPlatformNT;
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::uint32_t Build = 0;
    String CsdVersion;  // the service-pack text
    std::uint16_t ServicePackMajor = 0;
    std::uint16_t ServicePackMinor = 0;
    std::uint16_t SuiteMask = 0;
    std::uint8_t ProductType = kNtWorkstation;
    bool IsWow64 = false;
    bool Is64BitProcess = false;  // the asking program is itself 64-bit: Windows is, without WOW64
    // The native processor architecture; it names editions on 5.2 only (XP x64, Server 2003 x64
    // and Itanium); unknown when the function is missing.
    std::uint16_t NativeArchitecture = kArchitectureUnknown;
    bool ServerR2 = false;            // system metric SM_SERVERR2
    String RegistryProductType;       // ProductOptions\ProductType, asked when ExtendedInfo is false
    bool HasQ246009Hotfix = false;    // NT 4 Service Pack 6a
};

TWindowsTypeEx ClassifyWindows(const TWindowsVersionData& data);

bool HasSuiteBit(std::uint32_t mask, int bit);

// Product types of the table; 14 is the one the engine acts on.
enum : int { kWindowsTypeVista64 = 14 };
