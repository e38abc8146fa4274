#include "skin/language/AceMultiLang.h"
#include "skin/language/AceMultiLangConfig.h"
#include "skin/language/AceMultiLangData.h"
#include "skin/language/LanguageWriter.h"
#include "skin/language/TranslatableTexts.h"
#include "skin/language/tests/LanguageDemoForm.h"

#include "toolkit/objects/PropertyRegistry.h"

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/StringList.h"
#include "rtl/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

void WriteBytes(const String& fileName, const std::string& bytes)
{
    std::ofstream out(ToPath(fileName), std::ios::binary);
    out << bytes;
}

std::string Narrow(const String& text)
{
    return StringToUtf8(text);
}

// Every text a translation may set, by key.
std::map<String, String> TextsOf(TComponent* form)
{
    std::map<String, String> texts;
    ForEachTranslatedComponent(form, [&](TComponent* component) {
        ForEachTranslatableText(component, [&](const TTranslatableText& text) {
            texts[component->Name() + L"." + text.Path] = text.Get();
        });
    });
    return texts;
}

String ColumnTextInWindow(TListView& view, int index)
{
    wchar_t buffer[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = buffer;
    column.cchTextMax = 64;
    ::SendMessageW(view.Handle(), LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
    return buffer;
}

const char kGerman[] =
    "[Info]\r\n"
    "Language=Deutsch\r\n"
    "Translator=Jana\r\n"
    "[TfrmLangDemo]\r\n"
    "frmLangDemo.Caption=Aufnahme einrichten\r\n"
    "lbTitle.Caption=W\xe4hlen Sie, was aufgenommen wird:\r\n"
    "btnOK.Caption=&Los\r\n"
    "btnOK.Hint=Aufnahme starten\r\n"
    "edFile.Text=MeinVideo.avi\r\n"
    "mmInfo.Lines=Tipps:<BR><BR>F9 h\xe4lt an.<BR>\r\n"
    "lbModes.Items=MSN-Gespr\xe4\x63he<BR>Ganzer Bildschirm<BR>Gew\xe4hlter Bereich<BR>\r\n"
    "cbFormat.Items=MPEG-1<BR>Flash-Video<BR>\r\n"
    "tsGeneral.Caption=Allgemein\r\n"
    "lvFiles.Columns[0].Caption=Datei\r\n"
    "lvFiles.Columns[1].Caption=Gr\xf6\xdf\x65\r\n"
    "lvFiles.Columns[2].Caption=Datum\r\n"
    "miShow.Caption=&Zeigen\r\n"
    "miShow.Hint=Hauptfenster zeigen\r\n"
    "acStop.Caption=&Halt\r\n"
    "Caption=the unnamed label has no key\r\n";

class AceMultiLangTest : public ::testing::Test {
protected:
    TTempFolder m_folder;
    TskAceMultiLangData m_current{nullptr};
    TskAceMultiLangData m_default{nullptr};
};

// A language written from the form, a second language over it, and the first again: every text
// is back, list items and column captions included, in the window as well as in the objects.
TEST_F(AceMultiLangTest, ASecondLanguageAndThenTheFirstRestoreEveryText)
{
    TfrmLangDemo form(nullptr, &m_current);
    const auto english = TextsOf(&form);
    SaveLanguageFile(m_folder.File(L"English.lan"), L"English", {&form});
    WriteBytes(m_folder.File(L"Deutsch.lan"), kGerman);
    form.lvFiles->HandleNeeded();

    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));
    EXPECT_EQ(m_current.GetLanguage(), L"Deutsch");
    EXPECT_EQ(m_current.GetTranslator(), L"Jana");
    EXPECT_EQ(form.Caption(), L"Aufnahme einrichten");
    EXPECT_EQ(form.lbTitle->Caption(), L"W\u00e4hlen Sie, was aufgenommen wird:");
    EXPECT_EQ(form.btnOK->Hint(), L"Aufnahme starten");
    EXPECT_EQ(form.edFile->Text(), L"MeinVideo.avi");
    EXPECT_EQ(form.mmInfo->Lines()->Text(), L"Tipps:\r\n\r\nF9 h\u00e4lt an.\r\n");
    ASSERT_EQ(form.lbModes->Items()->Count(), 3);
    EXPECT_EQ(form.lbModes->Items()->Strings(2), L"Gew\u00e4hlter Bereich");
    EXPECT_EQ(form.cbFormat->Items()->Strings(1), L"Flash-Video");
    EXPECT_EQ(form.tsGeneral->Caption(), L"Allgemein");
    EXPECT_EQ(form.lvFiles->Columns()->Items(1)->Caption(), L"Gr\u00f6\u00dfe");
    EXPECT_EQ(ColumnTextInWindow(*form.lvFiles, 2), L"Datum");
    EXPECT_EQ(form.miShow->Caption(), L"&Zeigen");
    EXPECT_EQ(form.acStop->Caption(), L"&Halt");
    EXPECT_EQ(form.lbUnnamed->Caption(), L"unnamed");
    for (const auto& [key, value] : TextsOf(&form))
        if (!english.at(key).empty() && key != L"mmInfo.Text") {
            EXPECT_NE(value, english.at(key)) << Narrow(key) << " is not translated";
        }

    m_current.LoadFromFile(m_folder.File(L"English.lan"));
    EXPECT_EQ(m_current.GetLanguage(), L"English");
    EXPECT_EQ(TextsOf(&form), english);
    EXPECT_EQ(ColumnTextInWindow(*form.lvFiles, 2), L"Date");
    EXPECT_EQ(form.lbUnnamed->Caption(), L"unnamed");
}

TEST_F(AceMultiLangTest, ResourceStringsAndSectionsFallBackToTheDefaultData)
{
    TskAceMultiLang translator(nullptr);
    translator.SetData(&m_current);
    translator.SetDefaultData(&m_default);
    m_current.Data()->SetText(
        L"[ResString]\r\nMSGBOX_QuitApp=Beenden?\r\n[skinres]\r\nA=1\r\nB=<SP>b<BR>\r\nC=\r\n");
    m_default.Data()->SetText(L"[resstring]\r\nONLY_DEFAULT=d\r\n[SKINRES]\r\nA=0\r\nD=4\r\n");

    struct Case { const wchar_t* text; bool found; const wchar_t* value; const char* fault; };
    for (const Case c : {
             Case{L"MSGBOX_QuitApp", true, L"Beenden?", "the current language answers"},
             Case{L"msgbox_quitapp", true, L"Beenden?", "keys without case"},
             Case{L"ONLY_DEFAULT", true, L"d", "the default data fills in"},
             Case{L"Missing", false, L"Missing", "a missing text is itself"},
             Case{L" MSGBOX_QuitApp", false, L" MSGBOX_QuitApp", "keys are trimmed, so a blank never matches"},
             Case{L"MSGBOX_QuitApp=x", false, L"MSGBOX_QuitApp=x", "keys end at the first ="},
         }) {
        String value = L"junk";
        EXPECT_EQ(translator.TranslateResString(c.text, value), c.found) << c.fault;
        EXPECT_EQ(value, c.value) << c.fault;
    }

    TStringList strings;
    strings.Add(L"C=old");
    strings.Add(L"E=kept");
    translator.ReadSection(L"SkinRes", strings);
    EXPECT_EQ(strings.Text(), L"E=kept\r\nA=1\r\nD=4\r\nB= b\r\n\r\n")
        << "the current data over the default; an empty value removes its name";

    String value = L"unchanged";
    EXPECT_FALSE(translator.FindValue(L"TfrmAbout", L"lbVersion", value, L"Lines"));
    EXPECT_EQ(value, L"unchanged");
    EXPECT_EQ(m_current.GetLanguage(), L"") << "no [Info]";
}

// A component with a list property declared as a descendant of TStrings, which translations leave
// alone, next to one declared TStrings.
class TListsHolder : public TComponent {
public:
    explicit TListsHolder(TComponent* owner) : TComponent(owner)
    {
        PublishProperties<TListsHolder, TComponent>([](TPublisher<TListsHolder>& p) {
            p.Property(L"Lines", L"TStrings", &TListsHolder::Lines, nullptr)
                .Property(L"Notes", L"TStringList", &TListsHolder::Notes, nullptr);
        });
    }
    TStrings* Lines() const { return m_lines.get(); }
    TStringList* Notes() const { return m_notes.get(); }

private:
    std::unique_ptr<TStringList> m_lines = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> m_notes = std::make_unique<TStringList>();
};

TEST_F(AceMultiLangTest, FileEdgeCases)
{
    TfrmLangDemo form(nullptr, &m_current);
    auto* holder = new TListsHolder(&form);
    holder->SetName(L"lists");
    struct Case {
        std::string file;
        std::function<String()> actual;
        const wchar_t* expected;
        const char* fault;
    };
    const auto title = [&] { return form.lbTitle->Caption(); };
    const auto ok = [&] { return form.btnOK->Caption(); };
    const std::vector<Case> cases = {
        {"[TfrmLangDemo]\nbtnOK.Caption=&OK!", ok, L"&OK!", "plain"},
        {"[TFRMLANGDEMO]\n  btnOK.Caption  =  &Yes  ", ok, L"&Yes", "section without case, blanks trimmed"},
        {"[TfrmLangDemo]\nbtnOK.Caption=<SP>Go<sp>", ok, L" Go ", "blanks kept by markers"},
        {"[TfrmLangDemo]\nbtnOK.Caption=A+B 100%", ok, L"A+B 100%", "plus and percent stand for themselves"},
        {"[TfrmLangDemo]\nlbTitle.Caption=\xc0\xff\x80", title, L"\u00c0\u00ff\u20ac", "8-bit text in the code page"},
        {std::string("[TfrmLangDemo]\nbtnOK.Caption=Yes\0\nlbTitle.Caption=No", 51), ok, L"Yes", "text up to a NUL"},
        {std::string("[TfrmLangDemo]\nbtnOK.Caption=Yes\0\nlbTitle.Caption=No", 51), title, L"Choose what to record:",
         "nothing after a NUL"},
        {"[TfrmLangDemo]\nbtnOK.Caption=1\n[Info]\n[TfrmLangDemo]\nlbTitle.Caption=2", ok, L"&OK",
         "a repeated section hides the first"},
        {"[TfrmLangDemo]\nbtnOK.Caption=1\nBTNOK.caption=2", ok, L"2", "the last of a repeated key"},
        {"btnOK.Caption=above\n[TfrmLangDemo]", ok, L"&OK", "entries above the first header"},
        {"[TfrmLangDemo]\nmmInfo.Lines=Version %1<BR>", [&] { return form.mmInfo->Lines()->Text(); },
         L"Version %1\r\n", "a list value ending in a break is one line"},
        {"[TfrmLangDemo]\nlbUnnamed.Caption=x\nCaption=y", [&] { return form.lbUnnamed->Caption(); }, L"unnamed",
         "an unnamed component is never translated"},
        {"[TfrmLangDemo]\nedFile.Name=renamed", [&] { return form.edFile->Name(); }, L"edFile", "names are never touched"},
        {"[TfrmLangDemo]\nlists.Lines=a<BR>b\nlists.Notes=c", [&] { return holder->Lines()->Text() + L"|" + holder->Notes()->Text(); },
         L"a\r\nb\r\n|", "only lists declared TStrings are translated"},
        {"[TfrmLangDemo]\nlvFiles.Columns[2].Caption=Third\nlvFiles.Columns[3].Caption=none",
         [&] { return form.lvFiles->Columns()->Items(2)->Caption(); }, L"Third", "collection items count from 0"},
        {"[TfrmLangDemo]\nnoSuch.Caption=x\nbtnOK.NoSuch=y\nbtnOK\n=\n[[broken\n\x01\x02\x03", ok, L"&OK",
         "unknown names and broken lines"},
    };
    for (const Case& c : cases) {
        WriteBytes(m_folder.File(L"case.lan"), c.file);
        m_current.LoadFromFile(m_folder.File(L"English.lan"));  // missing: the form keeps its texts
        form.btnOK->SetCaption(L"&OK");
        form.lbTitle->SetCaption(L"Choose what to record:");
        m_current.LoadFromFile(m_folder.File(L"case.lan"));
        EXPECT_EQ(c.actual(), c.expected) << c.fault;
    }
}

TEST_F(AceMultiLangTest, AKeyTheNewLanguageLacksKeepsTheOldTextOrTakesTheDefault)
{
    TfrmLangDemo form(nullptr, &m_current);
    WriteBytes(m_folder.File(L"Deutsch.lan"), kGerman);
    WriteBytes(m_folder.File(L"Partial.lan"), "[TfrmLangDemo]\r\nlbTitle.Caption=Partial\r\n");
    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));
    m_current.LoadFromFile(m_folder.File(L"Partial.lan"));
    EXPECT_EQ(form.lbTitle->Caption(), L"Partial");
    EXPECT_EQ(form.btnOK->Caption(), L"&Los") << "left in the previous language";

    m_default.Data()->SetText(L"[TfrmLangDemo]\r\nbtnOK.Caption=&Default");
    form.smLanguage->SetDefaultData(&m_default);
    m_current.LoadFromFile(m_folder.File(L"Partial.lan"));
    EXPECT_EQ(form.btnOK->Caption(), L"&Default");

    m_current.LoadFromFile(m_folder.File(L"missing.lan"));
    EXPECT_EQ(m_current.Data()->Count(), 0) << "an unreadable file loads as an empty text";
    EXPECT_EQ(form.lbTitle->Caption(), L"Partial");
    String value;
    EXPECT_FALSE(m_current.FindValue(L"TfrmLangDemo", L"lbTitle", value, L"Caption"));
}

TEST_F(AceMultiLangTest, TextsTheCodePageCannotHoldComeFromUnicodeFiles)
{
    TfrmLangDemo form(nullptr, &m_current);
    const String caption = L"\u0417\u0430\u043f\u0438\u0441\u044c \u5f55\u5236";
    WriteBytes(m_folder.File(L"utf8.lan"), "\xef\xbb\xbf[TfrmLangDemo]\r\nbtnOK.Caption=" + StringToUtf8(caption));
    m_current.LoadFromFile(m_folder.File(L"utf8.lan"));
    EXPECT_EQ(form.btnOK->Caption(), caption);

    std::string utf16 = "\xff\xfe";
    for (const wchar_t c : L"[TfrmLangDemo]\r\nlbTitle.Caption=" + caption) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    WriteBytes(m_folder.File(L"utf16.lan"), utf16);
    m_current.LoadFromFile(m_folder.File(L"utf16.lan"));
    EXPECT_EQ(form.lbTitle->Caption(), caption);

    // The writer keeps such a text too.
    SaveLanguageFile(m_folder.File(L"written.lan"), L"Mixed", {&form});
    form.btnOK->SetCaption(L"x");
    m_current.LoadFromFile(m_folder.File(L"written.lan"));
    EXPECT_EQ(form.btnOK->Caption(), caption);
}

TEST_F(AceMultiLangTest, AMalformedStoredFormFailsEachLookupUntilMended)
{
    m_current.Data()->SetText(L"[ResString]\r\nA=ok");
    String value;
    EXPECT_TRUE(m_current.FindValue(L"ResString", L"", value, L"A"));
    m_current.Data()->SetText(L"[ResString]\r\nA=%4");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            m_current.FindValue(L"ResString", L"", value, L"A");
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), L"Error decoding URL style (%XX) encoded string at position 16");
        }
    }
    m_current.Data()->SetText(L"[ResString]\r\nA=%41%%");
    EXPECT_TRUE(m_current.FindValue(L"ResString", L"", value, L"A"));
    EXPECT_EQ(value, L"A%");
}

TEST_F(AceMultiLangTest, FormsMadeLaterComeUpInTheCurrentLanguage)
{
    TskAceMultiLangConfig config(nullptr);
    EXPECT_EQ(config.ExcludeProps()->Text(), L"TWebBrowser:\r\n:TComponentName\r\n.SkinDataName\r\n");
    WriteBytes(m_folder.File(L"Deutsch.lan"), kGerman);
    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));

    TfrmLangDemo manual(nullptr, &m_current, nullptr, &config);
    EXPECT_EQ(manual.btnOK->Caption(), L"&OK") << "AutoApply is off by default";

    config.SetAutoApply(true);
    TfrmLangDemo later(nullptr, &m_current, nullptr, &config);
    EXPECT_EQ(later.btnOK->Caption(), L"&Los");

    int changes = 0;
    later.smLanguage->OnChangeLanguage = [&](TObject* sender) {
        EXPECT_EQ(sender, later.smLanguage);
        ++changes;
    };
    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manual.btnOK->Caption(), L"&Los") << "every attached form is re-applied";
}

TEST_F(AceMultiLangTest, WhileDesigningNothingIsReappliedAndNoEventFires)
{
    WriteBytes(m_folder.File(L"Deutsch.lan"), kGerman);
    TfrmLangDemo form(nullptr, &m_current);
    int changes = 0;
    form.smLanguage->OnChangeLanguage = [&](TObject*) { ++changes; };
    m_current.SetDesigning(true);
    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));
    EXPECT_EQ(form.btnOK->Caption(), L"&OK");
    EXPECT_EQ(m_current.GetLanguage(), L"Deutsch");

    form.smLanguage->SetDesigning(true);
    form.smLanguage->Apply();
    EXPECT_EQ(form.btnOK->Caption(), L"&Los");
    EXPECT_EQ(changes, 0);
}

TEST_F(AceMultiLangTest, FormsThatCloseOrDataThatGoesLeaveNoDanglingReference)
{
    WriteBytes(m_folder.File(L"Deutsch.lan"), kGerman);
    auto first = std::make_unique<TfrmLangDemo>(nullptr, &m_current);
    auto second = std::make_unique<TfrmLangDemo>(nullptr, &m_current);
    first->smLanguage->OnChangeLanguage = [&](TObject*) { second.reset(); };
    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));
    EXPECT_EQ(first->btnOK->Caption(), L"&Los");
    EXPECT_EQ(second, nullptr);

    auto data = std::make_unique<TskAceMultiLangData>(nullptr);
    first->smLanguage->SetData(data.get());
    m_current.LoadFromFile(m_folder.File(L"missing.lan"));  // the first form left this data
    first->btnOK->SetCaption(L"kept");
    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));
    EXPECT_EQ(first->btnOK->Caption(), L"kept");

    // The same data as both languages, then as one of them only: its going is still heard.
    first->smLanguage->SetDefaultData(data.get());
    first->smLanguage->SetDefaultData(nullptr);
    data.reset();
    EXPECT_EQ(first->smLanguage->Data(), nullptr);
    first->smLanguage->Apply();

    TskAceMultiLangConfig config(nullptr);
    auto defaults = std::make_unique<TskAceMultiLangData>(nullptr);
    first->smLanguage->SetConfig(&config);
    first->smLanguage->SetDefaultData(defaults.get());
    defaults.reset();
    EXPECT_EQ(first->smLanguage->DefaultData(), nullptr);
    first.reset();
    m_current.LoadFromFile(m_folder.File(L"Deutsch.lan"));  // no translator is left to apply
}

TEST_F(AceMultiLangTest, AssigningCopiesTheTextAndReappliesTheTargetsForms)
{
    TfrmLangDemo form(nullptr, &m_current);
    TskAceMultiLangData source(nullptr);
    source.Data()->SetText(L"[TfrmLangDemo]\r\nbtnOK.Caption=From source");
    m_current.Assign(&source);
    EXPECT_EQ(form.btnOK->Caption(), L"From source");
    EXPECT_EQ(m_current.Data()->Text(), source.Data()->Text());

    TStringList other;
    source.AssignTo(&other);
    EXPECT_EQ(other.Count(), 0) << "only language data takes a language";
    EXPECT_THROW(other.Assign(form.smLanguage), EConvertError);
}

}  // namespace
