#pragma once
// The query every named web address of the maker's server carries: it describes the installation
// (product, language, version, Windows, distribution channel) in one string that begins with "&".
// Pure text work; the engine window gathers the values from the settings and the system.
#include <string>

namespace recorder {

struct TServerQueryValues {
    std::string TimeStamp;      // "sszzz": seconds and milliseconds, keeps caches from answering
    std::string MagicWord;      // the constant "App.MagicWord"
    std::string Language;       // the setting "Language"
    unsigned PackedVersion = 0; // four bits a version part
    unsigned SubVersion = 0;
    unsigned WindowsMajor = 0;
    unsigned WindowsMinor = 0;
    std::string ServicePack;    // the version information's service-pack text
    unsigned SystemLanguageId = 0;
    std::string Channel;        // the registry's raw channel value, "unknow" when missing
};

// The class library's HTTP encoding: letters, digits and *@._-$!'() stay, a blank becomes "+",
// every other byte "%" and two upper-case hexadecimal digits.
std::string HttpEncode(const std::string& bytes);

// The channel as it is sent: double quotes removed, only the text after the last "\" or ":", then
// two upper-case hexadecimal digits a byte.
std::string ChannelHex(const std::string& rawValue);

// "&" + TimeStamp + "&PRODUCT=...&PID=...&LANG=...&VER=...&SVER=...&WVER=...&WLANG=...&CHL=...".
std::string BuildServerQuery(const TServerQueryValues& values);

}  // namespace recorder
