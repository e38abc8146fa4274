#include "web/browser/BrowserText.h"

#include <gtest/gtest.h>

TEST(BrowserText, DialogCaptionLosesTheMakerAndTakesTheNewName)
{
    EXPECT_EQ(ReplaceDialogCaption(L"Microsoft Internet Explorer", L"Chatvault"), L"Chatvault");
    EXPECT_EQ(ReplaceDialogCaption(L"Internet Explorer Script Error", L"Tips"), L"Tips Script Error");
    EXPECT_EQ(ReplaceDialogCaption(L"Save As", L"Tips"), L"Save As");
    EXPECT_EQ(ReplaceDialogCaption(L"Microsoft Word", L""), L"Word");
}

TEST(BrowserText, CaptionWordsAreFoundInAnyCase)
{
    EXPECT_TRUE(ContainsNoCase(L"Internet Explorer Script Error", L"SCRIPT"));
    EXPECT_TRUE(ContainsNoCase(L"an error", L"ERROR"));
    EXPECT_FALSE(ContainsNoCase(L"Save As", L"ERROR"));
}

TEST(BrowserText, RegistryUserAgentNamesTheAgentInBrackets)
{
    EXPECT_EQ(RegistryUserAgentValue(L"Chatvault 3"),
              L"User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)(Chatvault 3)");
}

TEST(BrowserText, AddressesAreToldFromCode)
{
    for (const wchar_t* address : {L"http://example.test/", L"HTTPS://x", L"www.example.test", L"ftp://host",
                                   L"file:///C:/page.htm", L"about:blank", L"About:Blank"})
        EXPECT_TRUE(IsNavigableCodeLine(address)) << address;
    for (const wchar_t* code : {L"<html>", L"about", L"", L"htt", L"  http://x"})
        EXPECT_FALSE(IsNavigableCodeLine(code)) << code;
}
