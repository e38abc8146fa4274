#include "recorder/core/ServerQuery.h"

#include <gtest/gtest.h>

namespace recorder {
namespace {

TEST(ServerQuery, HttpEncodingKeepsTheClassLibrarysSafeSet)
{
    EXPECT_EQ("AZaz09*@._-$!'()", HttpEncode("AZaz09*@._-$!'()"));
    EXPECT_EQ("a+b%2B%26%3D%25%22%2F%3F%E9%00", HttpEncode(std::string("a b+&=%\"/?\xE9\0", 12)));
}

TEST(ServerQuery, ChannelIsTheHexOfTheBareFileName)
{
    struct Case {
        const char* raw;
        const char* hex;
    } cases[] = {
        {"unknow", "756E6B6E6F77"},
        {"\"C:\\Setup\\web.exe\"", "7765622E657865"},
        {"d:abc", "616263"},
        {"", ""},
        {"dir\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hex, ChannelHex(c.raw)) << c.raw;
}

TEST(ServerQuery, FieldsInOrderEachEncoded)
{
    TServerQueryValues values;
    values.TimeStamp = "07123";
    values.MagicWord = "CHATVAULT";
    values.Language = "Deutsch neu";
    values.PackedVersion = 0x12345;
    values.SubVersion = 17;
    values.WindowsMajor = 6;
    values.WindowsMinor = 1;
    values.ServicePack = "Service Pack 1";
    values.SystemLanguageId = 1031;
    values.Channel = "\"C:\\a\\web\"";
    EXPECT_EQ("&07123&PRODUCT=CHATVAULT&PID=CHATVAULT&LANG=Deutsch+neu&VER=2345&SVER=17"
              "&WVER=6_1_Service+Pack+1&WLANG=1031&CHL=776562",
              BuildServerQuery(values));
    values.PackedVersion = 0x21;
    EXPECT_NE(std::string::npos, BuildServerQuery(values).find("&VER=0021&")) << "at least four digits";
}

}  // namespace
}  // namespace recorder
