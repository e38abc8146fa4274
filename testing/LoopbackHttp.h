#pragma once
// Where the loopback HTTP server of the test run listens (testing/http/loopback_server.py). Tests
// that use it are registered with cv_use_loopback_http in CMake.
#include <string>
#include <string_view>

namespace testing_support {

// "http://127.0.0.1:<port>" + path; empty when the server's port file cannot be read.
std::wstring LoopbackUrl(const std::wstring& path);
// A URL on a port of 127.0.0.1 where nothing listens.
std::wstring RefusedUrl(const std::wstring& path);
// The server's port; 0 when its port file cannot be read.
int LoopbackPort();

// Lower-case hex SHA-256, to compare with the digests the server reports.
std::string Sha256Hex(std::string_view bytes);

}  // namespace testing_support
