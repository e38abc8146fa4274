#pragma once
// What the skin-file tests share: the fixtures' folder and reading a file's bytes.
#include "rtl/String.h"

#include <cstdint>
#include <vector>

// skin/engine/tests/fixtures under the source tree the test runs from.
String SkinFixture(const String& name);
std::vector<std::uint8_t> ReadFileBytes(const String& fileName);
