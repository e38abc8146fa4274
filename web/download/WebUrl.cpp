#include "web/download/WebUrl.h"

#include "rtl/Conversions.h"
#include "toolkit/com/ComHelpers.h"
#include "web/download/WebCoreTools.h"

#include <wininet.h>

#include <vector>

namespace {

constexpr DWORD kPreconfigNoAutoProxy = 4;  // INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY
constexpr DWORD kNoUi = 0x200;              // INTERNET_FLAG_NO_UI

struct TInternetHandle {
    explicit TInternetHandle(HINTERNET handle) : Handle(handle) {}
    ~TInternetHandle()
    {
        if (Handle)
            ::InternetCloseHandle(Handle);
    }
    TInternetHandle(const TInternetHandle&) = delete;
    TInternetHandle& operator=(const TInternetHandle&) = delete;
    HINTERNET Handle;
};

String ApplicationTitle()
{
    wchar_t name[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, name, MAX_PATH);
    String title = name;
    const size_t slash = title.find_last_of(L"\\/");
    if (slash != String::npos)
        title.erase(0, slash + 1);
    const size_t dot = title.rfind(L'.');
    return dot == String::npos ? title : title.substr(0, dot);
}

}  // namespace

String WithTrailingSlash(const String& url)
{
    if (url.empty() || url.back() == L'/')
        return url;
    const size_t dot = url.rfind(L'.');
    const size_t slash = url.rfind(L'/');
    if (dot == String::npos || (slash != String::npos && dot < slash))
        return url + L"/";
    return url;
}

TUrl::TUrl(const String& url)
{
    if (!url.empty())
        Url = url;
}

void TUrl::Clear()
{
    Document.clear();
    Protocol.clear();
    Url.clear();
    Port = 80;
    Path.clear();
    Host.clear();
    ExtraInfo.clear();
    UserName.clear();
    Password.clear();
    Fragment.clear();
    Parameters.clear();
}

// Path up to the last "/" before the query; the document after it; the query from "?" (or from the
// first "=" when there is no "?").
void TUrl::SplitPathPart(String text)
{
    size_t queryStart = text.find(L'?');
    if (queryStart == String::npos)
        queryStart = text.find(L'=');
    const int pathEnd = ReversePos(L"/", text, queryStart == String::npos ? -1 : static_cast<int>(queryStart) + 1);
    Path = text.substr(0, static_cast<size_t>(pathEnd));
    if (queryStart == String::npos) {
        Document = text;
    } else {
        Document = text.substr(0, queryStart);
        Parameters = text.substr(queryStart);
    }
    Document.erase(0, std::min(Document.size(), static_cast<size_t>(pathEnd)));
}

void TUrl::ParseUrl(const String& url)
{
    Clear();
    String text = SlashesFromBackslashes(WithTrailingSlash(url));
    const size_t scheme = text.find(L"://");
    if (scheme == String::npos) {
        SplitPathPart(text);
    } else {
        Protocol = text.substr(0, scheme);
        text.erase(0, scheme + 3);
        String authority = CutAt(text, L"/", true);
        const size_t at = authority.find(L'@');
        if (at != String::npos) {
            String userPart = authority.substr(0, at);
            authority.erase(0, at + 1);
            UserName = CutAt(userPart, L":", true);
            Password = UserName.empty() ? String() : userPart;
        }
        String portText;
        const size_t open = authority.find(L'[');
        const size_t close = authority.find(L']');
        if (open != String::npos && close != String::npos && open < close) {
            Host = authority.substr(open + 1, close - open - 1);
            const size_t colon = authority.find(L':', close);
            if (colon != String::npos)
                portText = authority.substr(colon + 1);
        } else {
            Host = CutAt(authority, L":", true);
            portText = authority;
        }
        Port = StrToIntDef(portText, 80);
        SplitPathPart(text);
        Path = L"/" + Path;
        Fragment = Document;
        Document = CutAt(Fragment, L"#", true);
    }
    if (Fragment.empty()) {
        Fragment = Parameters;
        Parameters = CutAt(Fragment, L"#", true);
    }
}

String TUrl::CrackUrl(const String& url, DWORD flags)
{
    Clear();
    Url = WithTrailingSlash(url);
    wchar_t scheme[33] = {}, host[257] = {}, user[129] = {}, password[129] = {}, path[2049] = {}, extra[2056] = {};
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.lpszScheme = scheme;
    parts.dwSchemeLength = 32;
    parts.lpszHostName = host;
    parts.dwHostNameLength = 256;
    parts.lpszUserName = user;
    parts.dwUserNameLength = 128;
    parts.lpszPassword = password;
    parts.dwPasswordLength = 128;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 2048;
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = 2055;
    if (!::InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), flags, &parts)) {
        const DWORD error = ::GetLastError();
        Clear();
        ReportError(error);
        return String();
    }
    Host = host;
    Protocol = scheme;
    Path = path;
    Port = parts.nPort;
    ExtraInfo = extra;
    UserName = user;
    Password = password;
    return Url;
}

String TUrl::QueryUrlInfo(const String& url, DWORD queryCode)
{
    TInternetHandle session(::InternetOpenW(ApplicationTitle().c_str(), kPreconfigNoAutoProxy, nullptr, nullptr, 0));
    if (!session.Handle) {
        ReportError(::GetLastError());
        return String();
    }
    TInternetHandle request(::InternetOpenUrlW(session.Handle, url.c_str(), nullptr, 0, kNoUi, 0));
    if (!request.Handle) {
        ReportError(::GetLastError());
        return String();
    }
    wchar_t answer[513] = {};
    DWORD size = sizeof(answer) - sizeof(wchar_t);
    if (!::HttpQueryInfoW(request.Handle, queryCode, answer, &size, nullptr))
        return String();
    return String(answer, size / sizeof(wchar_t));
}

bool TUrl::IsUrlValid(const String& url)
{
    const String status = QueryUrlInfo(url, HTTP_QUERY_STATUS_CODE);
    return status == L"200" || status == L"401";
}

void TUrl::ReportError(DWORD code)
{
    const String text = SysErrorMessage(code);
    if (OnError)
        OnError(this, static_cast<int>(code), text);
    ::OutputDebugStringW(text.c_str());
}
