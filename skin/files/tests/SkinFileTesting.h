#pragma once
// What the skin-file tests share: the fixtures' folder and reading a file's bytes.
#include "rtl/MemIniFile.h"
#include "rtl/String.h"

#include <cstdint>
#include <string>
#include <vector>

// A path under the source tree the test runs from (CV_SOURCE_DIR), e.g. "skins/gallery/golden".
String SourceTreePath(const String& relative);
// skin/files/tests/fixtures under the source tree the test runs from.
String SkinFixture(const String& name);
// A skin the build made from skins/src ("Office2007", "Default", "Ember"), under CV_BUILD_DIR.
String BuiltSkin(const String& name);
// An INI of the text given, with no file behind it.
TMemIniFile IniOf(const String& text);
std::vector<std::uint8_t> ReadFileBytes(const String& fileName);

// A damaged or forged skin of fixtures/hostile.txt: its file title, the outcome a load gives it (ok,
// empty or error) and what is wrong with it.
struct THostileSkin {
    String Name;
    std::string Outcome;
    std::string What;
};
std::vector<THostileSkin> HostileSkins();
