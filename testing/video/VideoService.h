#pragma once
// Where the loopback video service of a test listens (testing/video/video_service.py), and its
// control requests. Tests that use it are registered with cv_use_video_service in CMake.
#include <string>

namespace testing_support {

// The service's port; 0 when its port file cannot be read.
int VideoServicePort();
// "http://127.0.0.1:<port>" + path; empty when the port file cannot be read.
std::wstring VideoServiceUrl(const std::wstring& path);
// The body of a GET of `path` on the service (a control such as "/_reset" or
// "/_fact?route=upload&key=entry.title"); empty when it fails. Bounded by a few seconds.
std::string VideoServiceGet(const std::wstring& path);

}  // namespace testing_support
