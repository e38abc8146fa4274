#include "uploader/kit/ServerQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerQuery, FieldsInOrderAndEncoded)
{
    TServerQueryFields fields;
    fields.Seconds = 7;
    fields.Milliseconds = 45;
    fields.ProductId = L"cf 1&2";
    fields.Language = L"Deutsch";
    fields.StartCount = 12;
    fields.PackedVersion = 0x01020304;
    fields.SubVersion = 5;
    fields.WindowsVersion = L"6_1_Service Pack 1";
    fields.SystemLanguage = 1031;
    fields.ChannelHex = L"756E6B6E6F77";
    EXPECT_EQ(BuildServerQueryText(fields),
              L"07045&PID=cf+1%262&LANG=Deutsch&RUNTIME=12&VER=01020304&SVER=5&WVER=6_1_Service+Pack+1"
              L"&WLANG=1031&CHL=756E6B6E6F77");
}

TEST(ServerQuery, ChannelIsTheLastPathComponentWithoutQuotes)
{
    EXPECT_EQ(ChannelName(L"\"C:\\Downloads\\partner7\""), L"partner7");
    EXPECT_EQ(ChannelName(L"web"), L"web");
    EXPECT_EQ(ChannelName(L""), L"");
}

}  // namespace
