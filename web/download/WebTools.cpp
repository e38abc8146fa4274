#include "web/download/WebTools.h"

#include "rtl/Conversions.h"
#include "rtl/Format.h"

#include <windows.h>
#include <wininet.h>

#include <vector>

namespace {

constexpr wchar_t kNavigatingKey[] = L"AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\";

class TInternet {
public:
    explicit TInternet(HINTERNET handle) : m_handle(handle) {}
    ~TInternet()
    {
        if (m_handle)
            ::InternetCloseHandle(m_handle);
    }
    TInternet(const TInternet&) = delete;
    TInternet& operator=(const TInternet&) = delete;
    HINTERNET Get() const { return m_handle; }

private:
    HINTERNET m_handle;
};

// Direct and proxy connections through `proxy`, bypassed for local addresses, then a refresh.
bool SetProxyOptions(HINTERNET session, const String& proxy)
{
    String proxyText = proxy;
    String bypass = L"<local>";
    INTERNET_PER_CONN_OPTIONW options[3]{};
    options[0].dwOption = INTERNET_PER_CONN_FLAGS;
    options[0].Value.dwValue = PROXY_TYPE_DIRECT | PROXY_TYPE_PROXY;
    options[1].dwOption = INTERNET_PER_CONN_PROXY_SERVER;
    options[1].Value.pszValue = proxyText.data();
    options[2].dwOption = INTERNET_PER_CONN_PROXY_BYPASS;
    options[2].Value.pszValue = bypass.data();
    INTERNET_PER_CONN_OPTION_LISTW list{};
    list.dwSize = sizeof(list);
    list.pszConnection = nullptr;  // the default connection
    list.dwOptionCount = 3;
    list.pOptions = options;
    const bool set = ::InternetSetOptionW(session, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, sizeof(list));
    const bool refreshed = ::InternetSetOptionW(session, INTERNET_OPTION_REFRESH, nullptr, 0);
    return set && refreshed;
}

bool MoveCurrentUserKey(const String& from, const String& to)
{
    HKEY source = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, from.c_str(), 0, KEY_ALL_ACCESS, &source) != ERROR_SUCCESS)
        return false;
    HKEY target = nullptr;
    bool moved = false;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, to.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target,
                          nullptr) == ERROR_SUCCESS) {
        moved = ::RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS;
        ::RegCloseKey(target);
    }
    ::RegCloseKey(source);
    if (moved)
        ::RegDeleteTreeW(HKEY_CURRENT_USER, from.c_str());
    return moved;
}

bool KeyExists(const String& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

}  // namespace

bool IsXpSp2OrNewer()
{
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof(wanted);
    wanted.dwMajorVersion = 5;
    wanted.dwMinorVersion = 1;
    wanted.wServicePackMajor = 2;
    wanted.wServicePackMinor = 0;
    DWORDLONG condition = 0;
    condition = ::VerSetConditionMask(condition, VER_MAJORVERSION, VER_GREATER_EQUAL);
    condition = ::VerSetConditionMask(condition, VER_MINORVERSION, VER_GREATER_EQUAL);
    condition = ::VerSetConditionMask(condition, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    condition = ::VerSetConditionMask(condition, VER_SERVICEPACKMINOR, VER_GREATER_EQUAL);
    return ::VerifyVersionInfoW(&wanted,
                                VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR | VER_SERVICEPACKMINOR,
                                condition) != FALSE;
}

bool ApplyProxy(const String& agent, const String& proxy)
{
    TInternet session(::InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    // A null handle would set the options for every program of the user, not for this session.
    return session.Get() && SetProxyOptions(session.Get(), proxy);
}

bool ApplyProxyWithLogin(const String& agent, const String& server, int port, const String& userName,
                         const String& password)
{
    TInternet session(::InternetOpenW(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    TInternet connection(::InternetConnectW(session.Get(), server.c_str(), static_cast<INTERNET_PORT>(port),
                                            userName.c_str(), password.c_str(), INTERNET_SERVICE_HTTP, 0, 0));
    if (!session.Get() || !connection.Get())
        return false;
    return SetProxyOptions(connection.Get(), server);
}

bool ClearProxy()
{
    TInternet session(::InternetOpenW(L"", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!session.Get())
        return false;
    SetProxyOptions(session.Get(), String());
    return true;
}

void SwitchNavigationSound(bool off)
{
    const String base = kNavigatingKey;
    if (off) {
        if (KeyExists(base + L".Current") && KeyExists(base))
            MoveCurrentUserKey(base + L".Current", base + L"Old_Current");
    } else if (KeyExists(base + L"Old_Current")) {
        MoveCurrentUserKey(base + L"Old_Current", base + L".Current");
    }
}

String ReadBrowserVersion()
{
    wchar_t system[MAX_PATH + 1] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    String file = String(system) + L"\\ieframe.dll";
    if (::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES)
        file = String(system) + L"\\shdocvw.dll";
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0)
        return String();
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return String();
    struct TTranslation {
        WORD Language;
        WORD CodePage;
    };
    TTranslation* translation = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                          &length) ||
        length < sizeof(TTranslation))
        return String();
    const String query = Format(L"\\StringFileInfo\\%.4x%.4x\\FileVersion",
                                {static_cast<int>(translation->Language), static_cast<int>(translation->CodePage)});
    wchar_t* value = nullptr;
    if (!::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return String();
    return String(value);
}

int MajorVersionOf(const String& version)
{
    const size_t dot = version.find(L'.');
    if (dot == String::npos)
        return -1;
    return StrToIntDef(version.substr(0, dot), -1);
}

int BrowserMajorVersion()
{
    return MajorVersionOf(ReadBrowserVersion());
}
