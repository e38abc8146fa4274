// The About box in the engine's test installation.
#include "recorder/forms/AboutForm.h"
#include "recorder/tests/EngineTesting.h"

#include "rtl/StringList.h"
#include "skin/controls/SkinStdLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutForm, VersionLineTranslatorLineAndNoLogoNeeded)
{
    TEngineFixture f;
    f.installation.Remove(L"res\\images\\logo.png");
    {
        TfrmAboutForm about(nullptr);
        EXPECT_EQ(L"Version 1.0.4.7", about.lbVersion->Caption());
        EXPECT_EQ(L"", about.lbTranslater->Caption()) << "English names no translator";
    }
    f.engine->LoadLanguage(L"German");
    TStringList info;
    f.engine->LangSection(L"Info", info);
    TfrmAboutForm about(nullptr);
    EXPECT_EQ(L"Version 1.0.4.7", about.lbVersion->Caption());
    EXPECT_EQ(L"\u00DCbersetzung (Deutsch) von\r\n" + info.Values(L"Translator"), about.lbTranslater->Caption())
        << "in the language it names";
}

}  // namespace
