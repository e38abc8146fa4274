#include "testing/video/VideoService.h"

#include "testing/PortFile.h"

#include <windows.h>
#include <wininet.h>

namespace testing_support {

int VideoServicePort()
{
    return ReadPortFile(L"CV_VIDEO_PORT_FILE");
}

std::wstring VideoServiceUrl(const std::wstring& path)
{
    const int port = VideoServicePort();
    return port ? L"http://127.0.0.1:" + std::to_wstring(port) + path : std::wstring();
}

std::string VideoServiceGet(const std::wstring& path)
{
    const std::wstring url = VideoServiceUrl(path);
    if (url.empty())
        return {};
    HINTERNET session = ::InternetOpenW(L"VideoServiceControl", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session)
        return {};
    DWORD limit = 5000;
    ::InternetSetOptionW(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &limit, sizeof(limit));
    ::InternetSetOptionW(session, INTERNET_OPTION_CONNECT_TIMEOUT, &limit, sizeof(limit));
    std::string body;
    if (HINTERNET request = ::InternetOpenUrlW(session, url.c_str(), nullptr, 0,
                                               INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)) {
        char buffer[16384];
        DWORD got = 0;
        while (::InternetReadFile(request, buffer, sizeof(buffer), &got) && got > 0)
            body.append(buffer, got);
        ::InternetCloseHandle(request);
    }
    ::InternetCloseHandle(session);
    return body;
}

}  // namespace testing_support
