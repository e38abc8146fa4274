#include "uploader/core/WinVersionKinds.h"

#include "rtl/Format.h"
#include "rtl/StringRoutines.h"

namespace {

// Suite bits of the extended version structure.
constexpr int kSuiteSmallBusiness = 0;
constexpr int kSuiteEnterprise = 1;
constexpr int kSuiteSmallBusinessRestricted = 5;
constexpr int kSuiteDatacenter = 7;
constexpr int kSuitePersonal = 9;
constexpr int kSuiteBlade = 10;

TWindowsProductVersion MakeVersion(std::uint32_t major, std::uint32_t minor)
{
    const auto majorNumber = static_cast<std::int32_t>(major);
    const auto minorNumber = static_cast<std::int32_t>(minor);
    return {Format(L"%d.%d", {majorNumber, minorNumber}), majorNumber, minorNumber};
}

void NameNineX(const TWindowsVersionData& data, TWindowsTypeEx& type)
{
    type.ServicePack = data.CsdVersion;
    const wchar_t second = data.CsdVersion.size() > 1 ? data.CsdVersion[1] : L'\0';
    bool nameAlone = false;
    if (data.Major == 4 && data.Minor == 0) {
        type.ProductName = L"Microsoft Windows 95";
        type.ProductType = 2;
        if (second == L'C' || second == L'B') {
            type.ProductKind.Edition = L"OSR2";
            type.ProductType = 3;
        }
    } else if (data.Major == 4 && data.Minor == 10) {
        type.ProductName = L"Microsoft Windows 98";
        type.ProductType = 5;
        if (second == L'A') {
            type.ProductKind.Edition = L"SE";
            type.ProductType = 6;
        }
    } else if (data.Major == 4 && data.Minor == 90) {
        type.ProductName = L"Microsoft Windows Millennium Edition";
        type.ProductType = 7;
        nameAlone = true;
    }
    type.FullName = nameAlone ? type.ProductName : Format(L"%s %s", {type.ProductName, type.ProductKind.Edition});
}

// Later rows overwrite earlier ones, as the table is read top to bottom.
void NameNtProduct(const TWindowsVersionData& data, TWindowsTypeEx& type)
{
    const bool workstation = data.ProductType == kNtWorkstation;
    auto set = [&](const wchar_t* name, int productType) {
        type.ProductName = name;
        type.ProductType = productType;
    };
    if (data.Major == 6 && data.Minor == 0) {
        if (workstation) {
            set(L"Microsoft Windows Vista", 13);
            if (data.IsWow64 || data.Is64BitProcess)
                set(L"Microsoft Windows Vista 64 Edition", 14);
        } else {
            set(L"Microsoft Windows Server Longhorn", 15);
        }
    }
    if (data.Major == 5 && data.Minor == 2) {
        if (data.ServerR2)
            set(L"Microsoft Windows Server 2003 R2", 12);
        else if (workstation && data.NativeArchitecture == kArchitectureAMD64)
            set(L"Microsoft Windows XP Professional x64 Edition", 10);
        else
            set(L"Microsoft Windows Server 2003 family", 11);
    }
    if (data.Major == 5 && data.Minor == 1)
        set(L"Microsoft Windows XP", 9);
    if (data.Major == 5 && data.Minor == 0)
        set(L"Microsoft Windows 2000", 8);
    if (data.Major <= 4)
        set(L"Microsoft Windows NT", 4);
}

void NameNtEditionExtended(const TWindowsVersionData& data, TWindowsTypeEx& type)
{
    const auto suite = data.SuiteMask;
    String& edition = type.ProductKind.Edition;
    // XP x64 (5.2 on AMD64) names its edition in its product name.
    const bool xpX64 = data.Major == 5 && data.Minor == 2 && data.NativeArchitecture == kArchitectureAMD64;
    if (data.ProductType == kNtWorkstation && !xpX64) {
        type.ProductKind.IsServer = false;
        if (data.Major == 4)
            edition = L"Workstation 4.0";
        else if (HasSuiteBit(suite, kSuitePersonal))
            edition = L"Home Edition";
        else
            edition = L"Professional";
        return;
    }
    if (data.ProductType != kNtServer && data.ProductType != kNtDomainController)
        return;
    type.ServerFlag = true;
    type.ProductKind.IsServer = true;
    const bool datacenter = HasSuiteBit(suite, kSuiteDatacenter);
    const bool enterprise = HasSuiteBit(suite, kSuiteEnterprise);
    if (data.Major == 5 && data.Minor == 2) {
        if (data.NativeArchitecture == kArchitectureIA64) {
            if (datacenter)
                edition = L"Datacenter Edition for Itanium-based Systems";
            else if (enterprise)
                edition = L"Enterprise Edition for Itanium-based Systems";
        } else if (data.NativeArchitecture == kArchitectureAMD64) {
            edition = datacenter ? L"Datacenter x64 Edition"
                      : enterprise ? L"Enterprise x64 Edition"
                                   : L"Standard x64 Edition";
        } else if (datacenter) {
            edition = L"Datacenter Edition";
        } else if (enterprise) {
            edition = L"Enterprise Edition";
        } else if (HasSuiteBit(suite, kSuiteBlade)) {
            edition = L"Web Edition";
        } else if (HasSuiteBit(suite, kSuiteSmallBusiness)) {
            edition = L"Small Business Server";
        } else if (HasSuiteBit(suite, kSuiteSmallBusinessRestricted)) {
            edition = L"Small Business Server ( Restricted )";
        } else {
            edition = L"Standard Edition";
        }
    } else if (data.Major == 5 && data.Minor == 0) {
        type.ProductName = L"Microsoft Windows Server 2000 family";
        edition = datacenter ? L"Datacenter Server" : enterprise ? L"Advanced Server" : L"Server";
    } else {
        edition = enterprise ? L"Server 4.0 Enterprise Edition" : L"Server 4.0";
    }
}

void NameNtEditionFromRegistry(const TWindowsVersionData& data, TWindowsTypeEx& type)
{
    const String productType = UpperCase(data.RegistryProductType);
    String& edition = type.ProductKind.Edition;
    if (productType == L"WINNT")
        edition = L"Workstation";
    else if (productType == L"LANMANNT")
        edition = L"Server";
    else if (productType == L"SERVERNT")
        edition = L"Advanced Server";
    edition += Format(L" %d.%d ", {static_cast<int>(data.Major), static_cast<int>(data.Minor)});
}

String NtServicePack(const TWindowsVersionData& data)
{
    const int build = static_cast<int>(data.Build & 0xFFFF);
    if (data.Major == 4 && SameText(data.CsdVersion, L"Service Pack 6") && data.HasQ246009Hotfix)
        return Format(L"Service Pack 6a (Build %d) \r\n", {build});
    return Format(L"%s (Build %d) \r\n", {data.CsdVersion, build});
}

}  // namespace

bool HasSuiteBit(std::uint32_t mask, int bit)
{
    return bit >= 0 && bit < 32 && ((mask >> bit) & 1u) != 0;
}

TWindowsTypeEx ClassifyWindows(const TWindowsVersionData& data)
{
    TWindowsTypeEx type;
    type.OsVersion = MakeVersion(data.Major, data.Minor);
    type.ServicePackVersion = MakeVersion(data.ServicePackMajor, data.ServicePackMinor);
    type.BuildNumber = data.Build;
    switch (data.PlatformId) {
    case kPlatformWin32s:
        type.ProductName = L"Microsoft Win32s";
        type.ProductType = 1;
        type.FullName = type.ProductName;
        break;
    case kPlatformWindows:
        NameNineX(data, type);
        break;
    case kPlatformNT:
        NameNtProduct(data, type);
        if (data.ExtendedInfo)
            NameNtEditionExtended(data, type);
        else
            NameNtEditionFromRegistry(data, type);
        type.ServicePack = NtServicePack(data);
        type.FullName = Format(L"%s %s", {type.ProductName, type.ProductKind.Edition});
        break;
    default:
        break;
    }
    type.ServicePack = Trim(type.ServicePack);
    return type;
}
