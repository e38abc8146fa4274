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
// The body the server gives for `path` (its control paths: "/_scenario/...", "/_query/..."); empty
// when it cannot be reached.
std::string UpdateServerGet(const std::wstring& path);
// Defines or replaces the scenario `name` with the control fields `fields` ("Result=0&info=...").
void DefineUpdateScenario(const std::wstring& name, const std::wstring& fields);
// The number of update requests the server got for `scenario` so far.
int UpdateRequestsFor(const std::wstring& scenario);

}  // namespace testing_support
