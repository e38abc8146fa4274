#include "skin/language/LanguageWriter.h"

#include "skin/language/tests/LanguageDemoForm.h"

#include "rtl/StringList.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The keys are the translators' keys in the order they set them; empty texts, unnamed components
// and the translation components stay out.
TEST(LanguageWriterTest, AFormSectionHoldsEveryTextUnderItsKey)
{
    TfrmLangDemo form(nullptr, nullptr);
    TStringList lines;
    WriteFormSection(&form, lines);
    EXPECT_EQ(lines.Text(),
              L"[TfrmLangDemo]\r\n"
              L"frmLangDemo.Caption=Record setup\r\n"
              L"lbTitle.Caption=Choose what to record:\r\n"
              L"btnOK.Caption=&OK\r\n"
              L"btnOK.Hint=Start recording\r\n"
              L"edFile.Text=MyVideo.avi\r\n"
              L"mmInfo.Lines=Tips:<BR><BR>Press F9 to stop.<BR>\r\n"
              L"mmInfo.Text=Tips:<BR><BR>Press F9 to stop.\r\n"
              L"lbModes.Items=MSN Conversations<BR>Full Screen<BR>Selected Region<BR>\r\n"
              L"cbFormat.Items=MPEG-1<BR>Flash Video<BR>\r\n"
              L"tsGeneral.Caption=General\r\n"
              L"lvFiles.Columns[0].Caption=File\r\n"
              L"lvFiles.Columns[1].Caption=Size\r\n"
              L"lvFiles.Columns[2].Caption=Date\r\n"
              L"miShow.Caption=&Show\r\n"
              L"miShow.Hint=Show the main window\r\n"
              L"acStop.Caption=S&top\r\n");
}

// Texts the file form must protect: blanks at the ends, line breaks, "=" and markers' look-alikes.
TEST(LanguageWriterTest, WrittenTextsReadBackExactly)
{
    TTempFolder folder;
    TskAceMultiLangData data(nullptr);
    TfrmLangDemo form(nullptr, &data);
    struct Case { TControl* control; const wchar_t* text; };
    const Case cases[] = {
        {form.btnOK, L"  padded  "},
        {form.lbTitle, L"a = b; [c] %41 %1 +"},
        {form.tsGeneral, L"\u00e9t\u00e9 \u20ac"},
    };
    for (const Case& c : cases)
        c.control->SetCaption(c.text);
    form.mmInfo->Lines()->SetText(L" first\r\n\r\n last \r\n");
    SaveLanguageFile(folder.File(L"written.lan"), L"English", {&form});

    for (const Case& c : cases)
        c.control->SetCaption(L"changed");
    form.mmInfo->Lines()->SetText(L"changed");
    data.LoadFromFile(folder.File(L"written.lan"));
    EXPECT_EQ(data.GetLanguage(), L"English");
    for (const Case& c : cases)
        EXPECT_EQ(c.control->Caption(), c.text);
    EXPECT_EQ(form.mmInfo->Lines()->Text(), L" first\r\n\r\n last \r\n");
}

}  // namespace
