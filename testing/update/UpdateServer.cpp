#include "testing/update/UpdateServer.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {

int UpdateServerPort()
{
    int port = 0;
    const wchar_t* fileName = _wgetenv(L"CV_UPDATE_PORT_FILE");
    if (!fileName)
        return 0;
    if (FILE* file = _wfopen(fileName, L"r")) {
        if (std::fscanf(file, "%d", &port) != 1)
            port = 0;
        std::fclose(file);
    }
    return port;
}

std::wstring UpdateServerUrl(const std::wstring& path)
{
    const int port = UpdateServerPort();
    return port ? L"http://127.0.0.1:" + std::to_wstring(port) + path : std::wstring();
}

}  // namespace testing_support
