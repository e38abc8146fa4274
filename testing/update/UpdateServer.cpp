#include "testing/update/UpdateServer.h"

#include "testing/PortFile.h"

#include <windows.h>
#include <wininet.h>

namespace testing_support {

int UpdateServerPort()
{
    return ReadPortFile(L"CV_UPDATE_PORT_FILE");
}

std::wstring UpdateServerUrl(const std::wstring& path)
{
    const int port = UpdateServerPort();
    return port ? L"http://127.0.0.1:" + std::to_wstring(port) + path : std::wstring();
}

std::string UpdateServerGet(const std::wstring& path)
{
    std::string body;
    HINTERNET session = ::InternetOpenW(L"test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session)
        return body;
    if (HINTERNET request = ::InternetOpenUrlW(session, UpdateServerUrl(path).c_str(), nullptr, 0,
                                               INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)) {
        char buffer[4096];
        DWORD read = 0;
        while (::InternetReadFile(request, buffer, sizeof(buffer), &read) && read > 0)
            body.append(buffer, read);
        ::InternetCloseHandle(request);
    }
    ::InternetCloseHandle(session);
    return body;
}

void DefineUpdateScenario(const std::wstring& name, const std::wstring& fields)
{
    UpdateServerGet(L"/_scenario/" + name + L"?" + fields);
}

int UpdateRequestsFor(const std::wstring& scenario)
{
    const std::string json = UpdateServerGet(L"/_requests?scenario=" + scenario);
    int count = 0;
    for (size_t at = 0; (at = json.find("\"scenario\"", at)) != std::string::npos; ++at)
        ++count;
    return count;
}

}  // namespace testing_support
