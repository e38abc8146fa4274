#pragma once
// A Clipferry installation for the kit's tests, in a temporary folder: the program folder with
// skins\, lang\ and res\images\, the defaults file "cfy.dat" with the test's settings, and the
// process's settings object made on it (the settings object lives as long as the process, so one
// test program has one installation).
#include "rtl/String.h"

#include <windows.h>

#include <filesystem>
#include <map>
#include <string>

class TKitSettings;

namespace kit_test {

struct TInstallation {
    std::filesystem::path ProgramFolder;  // ends without a separator
    TKitSettings* Settings = nullptr;
};

// The defaults file of the kit's tests: the program's name, version, id, magic word and channel.
std::map<std::wstring, std::wstring> StandardDefaults();

// Builds the installation once (later calls return it); `defaults` go into the defaults file.
const TInstallation& Installation(const std::map<std::wstring, std::wstring>& defaults = {});

// The packed skins the build draws (Default.skn, Ember.skn).
std::filesystem::path BuiltSkin(const wchar_t* name);
std::filesystem::path SourceFile(const std::wstring& relative);

void WriteFile(const std::filesystem::path& file, const std::string& bytes);

// A user's left click at a screen position, delivered to the window there as the system delivers it;
// a key pressed and released on the window that has the keyboard.
void ClickAt(POINT screen);
void PressKey(WORD virtualKey);

}  // namespace kit_test
