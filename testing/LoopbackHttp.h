#pragma once
// Where the loopback HTTP server of the test run listens (testing/http/loopback_server.py). Tests
// that use it are registered with cv_use_loopback_http in CMake.
#include <string>

namespace testing_support {

// "http://127.0.0.1:<port>" + path; empty when the server's port file cannot be read.
std::wstring LoopbackUrl(const std::wstring& path);
// A URL on a port of 127.0.0.1 where nothing listens.
std::wstring RefusedUrl(const std::wstring& path);

}  // namespace testing_support
