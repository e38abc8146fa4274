#include "uploader/core/WinVersion.h"

#include "apptools/SPTools.h"

#include <windows.h>

namespace {

template <typename F>
F KernelFunction(const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), name)));
}

std::uint16_t NativeArchitecture()
{
    using TGetNativeSystemInfo = void(WINAPI*)(SYSTEM_INFO*);
    const auto getNativeSystemInfo = KernelFunction<TGetNativeSystemInfo>("GetNativeSystemInfo");
    if (!getNativeSystemInfo)
        return kArchitectureUnknown;
    SYSTEM_INFO info{};
    getNativeSystemInfo(&info);
    return info.wProcessorArchitecture;
}

bool KeyExists(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

}  // namespace

bool IsWow64()
{
    using TIsWow64Process = BOOL(WINAPI*)(HANDLE, BOOL*);
    const auto isWow64Process = KernelFunction<TIsWow64Process>("IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}

void GetWindowsType(TWindowsTypeEx& type)
{
    // GetVersionEx is deprecated in the headers but is the call that answers the suite and
    // product fields together; its answer is what the edition is named from.
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    TWindowsVersionData data;
    data.ExtendedInfo = ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)) != FALSE;
    if (!data.ExtendedInfo) {
        version = {};
        version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
        if (!::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)))
            return;
    }
    data.PlatformId = version.dwPlatformId;
    data.Major = version.dwMajorVersion;
    data.Minor = version.dwMinorVersion;
    data.Build = version.dwBuildNumber;
    data.CsdVersion = version.szCSDVersion;
    if (data.ExtendedInfo) {
        data.ServicePackMajor = version.wServicePackMajor;
        data.ServicePackMinor = version.wServicePackMinor;
        data.SuiteMask = version.wSuiteMask;
        data.ProductType = version.wProductType;
    }
    data.IsWow64 = IsWow64();
    data.Is64BitProcess = sizeof(void*) == 8;
    data.NativeArchitecture = NativeArchitecture();
    data.ServerR2 = ::GetSystemMetrics(SM_SERVERR2) != 0;
    if (!data.ExtendedInfo && data.PlatformId == kPlatformNT)
        data.RegistryProductType = ReadRegistryString(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                                                      L"ProductType", String());
    if (data.Major == 4)
        data.HasQ246009Hotfix =
            KeyExists(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009");
    type = ClassifyWindows(data);
}

bool IsVista64Edition()
{
    TWindowsTypeEx type;
    GetWindowsType(type);
    return type.ProductType == kWindowsTypeVista64;
}
