#pragma once
// The runtime's text type: UTF-16 like the wide Win32 API, so strings cross to Windows unconverted.
#include <string>

using String = std::wstring;
