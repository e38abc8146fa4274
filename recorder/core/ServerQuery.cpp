#include "recorder/core/ServerQuery.h"

#include <cstdio>
#include <cstring>

namespace recorder {
namespace {

bool KeptAsIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("*@._-$!'()", c) != nullptr;
}

std::string HexByte(unsigned char c)
{
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[c >> 4], kDigits[c & 15]};
}

std::string Field(const char* name, const std::string& value)
{
    return std::string("&") + name + "=" + HttpEncode(value);
}

}  // namespace

std::string HttpEncode(const std::string& bytes)
{
    std::string encoded;
    encoded.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c != 0 && KeptAsIs(c))
            encoded += ch;
        else if (c == ' ')
            encoded += '+';
        else
            encoded += "%" + HexByte(c);
    }
    return encoded;
}

std::string ChannelHex(const std::string& rawValue)
{
    std::string unquoted;
    for (const char c : rawValue)
        if (c != '"')
            unquoted += c;
    const std::size_t cut = unquoted.find_last_of("\\:");
    const std::string fileName = cut == std::string::npos ? unquoted : unquoted.substr(cut + 1);
    std::string hex;
    for (const char c : fileName)
        hex += HexByte(static_cast<unsigned char>(c));
    return hex;
}

std::string BuildServerQuery(const TServerQueryValues& values)
{
    char version[16];
    std::snprintf(version, sizeof(version), "%04X", values.PackedVersion & 0xFFFFu);
    const std::string windows = std::to_string(values.WindowsMajor) + "_" + std::to_string(values.WindowsMinor) + "_" +
                                values.ServicePack.substr(0, 128);
    return "&" + values.TimeStamp + Field("PRODUCT", values.MagicWord) + Field("PID", values.MagicWord) +
           Field("LANG", values.Language) + Field("VER", version) + Field("SVER", std::to_string(values.SubVersion)) +
           Field("WVER", windows) + Field("WLANG", std::to_string(values.SystemLanguageId)) +
           Field("CHL", ChannelHex(values.Channel));
}

}  // namespace recorder
