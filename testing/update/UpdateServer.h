#pragma once
// Where the loopback update server of the test run listens (testing/update/update_server.py). Tests
// that use it are registered with cv_use_update_server in CMake.
#include <string>

namespace testing_support {

// "http://127.0.0.1:<port>" + path; empty when the server's port file cannot be read.
// UpdateServerUrl(L"/update/newer/") is an update address that plays the scenario "newer".
std::wstring UpdateServerUrl(const std::wstring& path);
// The server's port; 0 when its port file cannot be read.
int UpdateServerPort();

}  // namespace testing_support
