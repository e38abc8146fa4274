#include "testing/LoopbackHttp.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {

struct TPorts {
    int Listening = 0;
    int Refused = 0;
};

TPorts ReadPorts()
{
    TPorts ports;
    const wchar_t* fileName = _wgetenv(L"CV_HTTP_PORT_FILE");
    if (!fileName)
        return ports;
    if (FILE* file = _wfopen(fileName, L"r")) {
        if (std::fscanf(file, "%d %d", &ports.Listening, &ports.Refused) != 2)
            ports = TPorts{};
        std::fclose(file);
    }
    return ports;
}

std::wstring UrlOn(int port, const std::wstring& path)
{
    return port ? L"http://127.0.0.1:" + std::to_wstring(port) + path : std::wstring();
}

}  // namespace

std::wstring LoopbackUrl(const std::wstring& path)
{
    return UrlOn(ReadPorts().Listening, path);
}

std::wstring RefusedUrl(const std::wstring& path)
{
    return UrlOn(ReadPorts().Refused, path);
}

}  // namespace testing_support
