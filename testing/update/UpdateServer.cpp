#include "testing/update/UpdateServer.h"

#include "testing/PortFile.h"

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

}  // namespace testing_support
