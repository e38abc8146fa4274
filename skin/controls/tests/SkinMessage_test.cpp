// The skinned message box: the answer of every button set to Enter, Esc, the close command and a
// click on each button (modal runs driven by posted keys and clicks once the box is up), its layout
// against measured text, its texts from the skin's text table or the built-in ones, the show-again
// box, the Help button, and 200 boxes that leave nothing behind.
#include "skin/controls/SkinMessage.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/tests/FormsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace skin_controls_test;

namespace {

TskMessageForm* ShownMessageForm()
{
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* form = dynamic_cast<TskMessageForm*>(Screen->Forms(i)); form && form->Visible())
            return form;
    return nullptr;
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

void PostKey(WORD key)
{
    HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    ::PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

void PostClick(TskMessageForm& form, const wchar_t* buttonName)
{
    auto* button = dynamic_cast<TskSkinButton*>(form.FindComponent(buttonName));
    ASSERT_NE(button, nullptr) << "no button " << testing::PrintToString(std::wstring(buttonName));
    ::PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    ::PostMessageW(button->Handle(), WM_LBUTTONUP, 0, At(5, 5));
}

void PostClose(TskMessageForm& form)
{
    ::PostMessageW(form.Handle(), WM_CLOSE, 0, 0);
}

// Runs `act` once on the box as soon as it is up and idle; a box still open after five seconds is
// ended with mrAbort (3 would be Abort's answer, so the cases below never expect it from a bound).
class TBoxDriver {
public:
    explicit TBoxDriver(std::function<void(TskMessageForm&)> act) : m_act(std::move(act))
    {
        m_saved = Application->OnIdle;
        Application->OnIdle = [this](TObject*, bool& done) {
            done = true;
            TskMessageForm* form = ShownMessageForm();
            if (!form || m_acted)
                return;
            m_acted = true;
            m_form = form;
            m_bound = std::make_unique<forms_test::TModalBound>(*form);
            m_act(*form);
        };
    }
    ~TBoxDriver() { Application->OnIdle = m_saved; }
    bool Acted() const { return m_acted; }

private:
    std::function<void(TskMessageForm&)> m_act;
    TIdleEvent m_saved;
    bool m_acted = false;
    TskMessageForm* m_form = nullptr;
    std::unique_ptr<forms_test::TModalBound> m_bound;
};

struct TAnswerCase {
    const char* what;
    TskMsgDlgButtons buttons;
    std::function<void(TskMessageForm&)> act;
    int expected;
};

void PrintTo(const TAnswerCase& c, std::ostream* os)
{
    *os << c.what;
}

class SkinMessageAnswers : public ::testing::TestWithParam<TAnswerCase> {};

TEST_P(SkinMessageAnswers, TheBoxAnswersWithThePressedButtonsResult)
{
    auto skin = LoadTestSkin();
    TskSkinMessage message(nullptr);
    message.SetSkinData(skin.get());
    message.SetCtrlSkinData(skin.get());
    TBoxDriver driver(GetParam().act);
    EXPECT_EQ(message.MessageDlg(L"Upload the recording now?", skmtConfirmation, GetParam().buttons, 0),
              GetParam().expected)
        << GetParam().what;
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(ShownMessageForm(), nullptr) << "the box is gone";
}

const TskMsgDlgButtons kOkCancel{skmbOK, skmbCancel};
const TskMsgDlgButtons kYesNo{skmbYes, skmbNo};
const TskMsgDlgButtons kYesNoCancel{skmbYes, skmbNo, skmbCancel};
const TskMsgDlgButtons kAbortRetryIgnore{skmbAbort, skmbRetry, skmbIgnore};
const TskMsgDlgButtons kOk{skmbOK};
const TskMsgDlgButtons kAllKinds{skmbYes, skmbNo, skmbOK, skmbCancel, skmbAbort, skmbRetry,
                                 skmbIgnore, skmbAll, skmbNoToAll, skmbYesToAll, skmbHelp};

auto Key(WORD key)
{
    return [key](TskMessageForm&) { PostKey(key); };
}
auto Click(const wchar_t* name)
{
    return [name](TskMessageForm& form) { PostClick(form, name); };
}
auto Close()
{
    return [](TskMessageForm& form) { PostClose(form); };
}

const TAnswerCase kAnswerCases[] = {
    {"OK/Cancel: Enter is OK", kOkCancel, Key(VK_RETURN), mrOk},
    {"OK/Cancel: Esc is Cancel", kOkCancel, Key(VK_ESCAPE), mrCancel},
    {"OK/Cancel: closed", kOkCancel, Close(), mrCancel},
    {"OK/Cancel: Cancel clicked", kOkCancel, Click(L"Cancel"), mrCancel},
    {"OK alone: Esc is OK too", kOk, Key(VK_ESCAPE), mrOk},
    {"OK alone: Enter", kOk, Key(VK_RETURN), mrOk},
    {"Yes/No: Enter is Yes", kYesNo, Key(VK_RETURN), mrYes},
    {"Yes/No: Esc is No", kYesNo, Key(VK_ESCAPE), mrNo},
    {"Yes/No: closed", kYesNo, Close(), mrCancel},
    {"Yes/No/Cancel: Esc is Cancel", kYesNoCancel, Key(VK_ESCAPE), mrCancel},
    {"Yes/No/Cancel: No clicked", kYesNoCancel, Click(L"No"), mrNo},
    {"Abort/Retry/Ignore: closed", kAbortRetryIgnore, Close(), mrCancel},
    {"Abort/Retry/Ignore: Enter is the default Retry", kAbortRetryIgnore, Key(VK_RETURN), mrRetry},
    {"Yes/No/Cancel: Enter is Yes", kYesNoCancel, Key(VK_RETURN), mrYes},
    {"Abort/Retry/Ignore: Esc closes nothing, Ignore then answers", kAbortRetryIgnore,
     [](TskMessageForm& form) {
         PostKey(VK_ESCAPE);
         PostClick(form, L"Ignore");
     },
     mrIgnore},
    {"all buttons: Yes", kAllKinds, Click(L"Yes"), mrYes},
    {"all buttons: No", kAllKinds, Click(L"No"), mrNo},
    {"all buttons: OK", kAllKinds, Click(L"OK"), mrOk},
    {"all buttons: Cancel", kAllKinds, Click(L"Cancel"), mrCancel},
    {"all buttons: Abort", kAllKinds, Click(L"Abort"), mrAbort},
    {"all buttons: Retry", kAllKinds, Click(L"Retry"), mrRetry},
    {"all buttons: Ignore", kAllKinds, Click(L"Ignore"), mrIgnore},
    {"all buttons: All", kAllKinds, Click(L"All"), mrAll},
    {"all buttons: NoToAll", kAllKinds, Click(L"NoToAll"), mrNoToAll},
    {"all buttons: YesToAll", kAllKinds, Click(L"YesToAll"), mrYesToAll},
    {"no buttons: closed", TskMsgDlgButtons{}, Close(), mrCancel},
};

INSTANTIATE_TEST_SUITE_P(ButtonSets, SkinMessageAnswers, ::testing::ValuesIn(kAnswerCases));

TskMessageFormOptions PlainOptions(TFont& font)
{
    TskMessageFormOptions options;
    options.defaultFont = &font;
    options.defaultButtonFont = &font;
    return options;
}

std::unique_ptr<TFont> ArialFont()
{
    auto font = std::make_unique<TFont>();
    font->SetName(L"Arial");
    font->SetHeight(14);
    return font;
}

TskSkinButton* ButtonOf(TskMessageForm& form, const wchar_t* name)
{
    return dynamic_cast<TskSkinButton*>(form.FindComponent(name));
}

constexpr const wchar_t* kButtonNames[] = {L"Yes",    L"No",  L"OK",      L"Cancel",   L"Abort", L"Retry",
                                           L"Ignore", L"All", L"NoToAll", L"YesToAll", L"Help"};

int MeasuredWidth(const String& text, TFont* font)
{
    TBitmap measure;
    measure.SetWidth(1);
    measure.SetHeight(1);
    measure.Canvas()->Font()->Assign(font);
    return measure.Canvas()->TextExtent(text).cx;
}

TEST(SkinMessageLayout, DefaultAndCancelButtonsFollowTheSet)
{
    auto font = ArialFont();
    struct TCase {
        TskMsgDlgButtons buttons;
        const wchar_t* defaultButton;  // nullptr: none
        const wchar_t* cancelButton;
    } cases[] = {
        {kOkCancel, L"OK", L"Cancel"},
        {kYesNo, L"Yes", L"No"},
        {kYesNoCancel, L"Yes", L"Cancel"},
        {kAbortRetryIgnore, L"Retry", nullptr},
        {kOk, L"OK", L"OK"},
        {TskMsgDlgButtons{skmbAll, skmbHelp}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto form = CreateMessageForm(L"Text", skmtWarning, c.buttons, PlainOptions(*font));
        for (int i = 0; i < kMsgDlgButtonCount; ++i) {
            auto* button = ButtonOf(*form, kButtonNames[i]);
            if (!button)
                continue;
            const String name = button->Name();
            EXPECT_EQ(button->Default(), c.defaultButton && name == c.defaultButton) << testing::PrintToString(name);
            EXPECT_EQ(button->Cancel(), c.cancelButton && name == c.cancelButton) << testing::PrintToString(name);
            EXPECT_EQ(button->ModalResult(), MsgButtonModalResult(static_cast<TskMsgDlgBtn>(i)));
            EXPECT_TRUE(button->CanFocused());
        }
    }
}

TEST(SkinMessageLayout, TwoButtonsMakeA150PixelRowCentredUnderTheLabel)
{
    auto font = ArialFont();
    auto form = CreateMessageForm(L"A message long enough to be wider than the row of buttons", skmtInformation,
                                  kOkCancel, PlainOptions(*font));
    TskSkinStdLabel* label = form->MessageLabel();
    EXPECT_EQ(label->Left(), 50);
    EXPECT_EQ(label->Top(), 15);
    EXPECT_EQ(label->Width(), MeasuredWidth(label->Caption(), font.get()));
    EXPECT_EQ(form->ClientWidth(), 50 + label->Width() + 40);
    EXPECT_EQ(form->ClientHeight(), 25 + label->Height() + 50);
    TskSkinButton* ok = ButtonOf(*form, L"OK");
    TskSkinButton* cancel = ButtonOf(*form, L"Cancel");
    EXPECT_EQ(ok->Left(), (form->ClientWidth() - 150) / 2);
    EXPECT_EQ(cancel->Left() + cancel->Width() - ok->Left(), 150);
    EXPECT_EQ(ok->Width(), 70);
    EXPECT_EQ(ok->Height(), 25);
    EXPECT_EQ(ok->Top(), form->ClientHeight() - 25 - 10);
    EXPECT_EQ(form->SkinForm()->BorderIcons(), TskBorderIcons{});
    EXPECT_FALSE(form->SkinForm()->Sizeable());
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->Position(), poScreenCenter);
}

TEST(SkinMessageLayout, AWideRowOrNoButtonsSetTheClientWidth)
{
    auto font = ArialFont();
    auto wide = CreateMessageForm(L"Hm", skmtWarning, kAllKinds, PlainOptions(*font));
    EXPECT_EQ(wide->ClientWidth(), 11 * 70 + 10 * 10 + 40);
    EXPECT_EQ(ButtonOf(*wide, L"Yes")->Left(), 20);

    auto none = CreateMessageForm(String(60, L'W'), skmtWarning, {}, PlainOptions(*font));
    EXPECT_EQ(none->ClientWidth(), none->MessageLabel()->Left() + none->MessageLabel()->Width() + 40);
    EXPECT_EQ(none->ComponentCount(), 3) << "the skinned form, the label and the icon";
}

TEST(SkinMessageLayout, TheIconCentresOnTheLabelButNeverAbove10)
{
    auto font = ArialFont();
    auto single = CreateMessageForm(L"One line", skmtError, kOk, PlainOptions(*font));
    auto* image = dynamic_cast<TImage*>(single->FindComponent(L"Image"));
    ASSERT_NE(image, nullptr);
    ASSERT_LT(single->MessageLabel()->Height(), 22);
    EXPECT_EQ(image->Top(), 10);
    EXPECT_EQ(image->Left(), 5);
    EXPECT_EQ(image->Width(), 32);
    EXPECT_FALSE(image->Picture()->Icon()->Empty());

    auto tall = CreateMessageForm(L"One\nTwo\nThree\nFour", skmtError, kOk, PlainOptions(*font));
    auto* tallImage = dynamic_cast<TImage*>(tall->FindComponent(L"Image"));
    const int labelHeight = tall->MessageLabel()->Height();
    EXPECT_EQ(tallImage->Top(), 15 + labelHeight / 2 - 16);

    auto custom = CreateMessageForm(L"Custom", skmtCustom, kOk, PlainOptions(*font));
    auto* customImage = dynamic_cast<TImage*>(custom->FindComponent(L"Image"));
    EXPECT_TRUE(customImage->Picture()->Graphic() == nullptr || customImage->Picture()->Graphic()->Empty());
    EXPECT_EQ(custom->MessageLabel()->Left(), 50);
    EXPECT_EQ(custom->Caption(), Application->Title());
}

TEST(SkinMessageLayout, ASkinsButtonEntryGivesTheButtonHeight)
{
    auto font = ArialFont();
    auto skin = LoadTestSkin();
    auto options = PlainOptions(*font);
    options.ctrlSkinData = skin.get();
    auto form = CreateMessageForm(L"Text", skmtWarning, kOk, options);
    EXPECT_EQ(ButtonOf(*form, L"OK")->Height(), 20);
    EXPECT_EQ(form->ClientHeight(), 20 + form->MessageLabel()->Height() + 50);

    options.buttonSkinDataName = L"stdlabel";  // an entry of another class
    auto other = CreateMessageForm(L"Text", skmtWarning, kOk, options);
    EXPECT_EQ(ButtonOf(*other, L"OK")->Height(), 25);
    options.buttonSkinDataName = L"nosuchentry";
    auto missing = CreateMessageForm(L"Text", skmtWarning, kOk, options);
    EXPECT_EQ(ButtonOf(*missing, L"OK")->Height(), 25);
}

TEST(SkinMessageLayout, TheFadeSettingsReachTheBoxsForm)
{
    auto font = ArialFont();
    struct Case {
        bool alphaBlend;
        bool animation;
        BYTE value;
    };
    for (const Case c : {Case{true, true, 120}, Case{true, false, 77}, Case{false, true, 255}, Case{false, false, 200}}) {
        auto options = PlainOptions(*font);
        options.alphaBlend = c.alphaBlend;
        options.alphaBlendAnimation = c.animation;
        options.alphaBlendValue = c.value;
        auto form = CreateMessageForm(L"Text", skmtWarning, kOk, options);
        TskSkinForm* skinForm = form->SkinForm();
        EXPECT_EQ(skinForm->AlphaBlend(), c.alphaBlend);
        EXPECT_EQ(skinForm->AlphaBlendAnimation(), c.animation);
        EXPECT_EQ(skinForm->AlphaBlendValue(), c.value);
    }
}

TEST(SkinMessageTexts, BuiltInTextsWithoutATableAndTheTablesOtherwise)
{
    EXPECT_EQ(GetMsgButtonCaption(skmbNoToAll, nullptr), L"N&oToAll");
    EXPECT_EQ(GetMsgButtonCaption(skmbOK, nullptr), L"OK");
    EXPECT_EQ(GetMsgDialogCaption(skmtConfirmation, nullptr), L"Confirm");
    EXPECT_EQ(GetMsgDialogCaption(skmtCustom, nullptr), L"");

    auto skin = LoadTestSkin();
    EXPECT_EQ(GetMsgButtonCaption(skmbYes, skin.get()), L"&Yes") << "a skin without a text table";
    TskResourceStrData table(nullptr);
    table.ResStrings()->Clear();  // it starts with the library's English lines
    table.ResStrings()->Add(L"MSG_BTN_YES=&Ja");
    table.ResStrings()->Add(L"MSG_CAP_WARNING=Warnung");
    skin->SetResourceStrData(&table);
    EXPECT_EQ(GetMsgButtonCaption(skmbYes, skin.get()), L"&Ja");
    EXPECT_EQ(GetMsgButtonCaption(skmbOK, skin.get()), L"") << "no fallback for a key the table lacks";
    EXPECT_EQ(GetMsgDialogCaption(skmtWarning, skin.get()), L"Warnung");

    auto font = ArialFont();
    auto options = PlainOptions(*font);
    options.ctrlSkinData = skin.get();
    options.showAgainFlag = true;
    auto form = CreateMessageForm(L"Text", skmtWarning, kOk, options);
    EXPECT_EQ(form->Caption(), L"Warnung");
    EXPECT_EQ(ButtonOf(*form, L"OK")->Caption(), L"");
    EXPECT_EQ(form->ShowAgainCheckBox()->Caption(), L"Do not display this message again");
    table.ResStrings()->Add(L"MSG_CAP_SHOWFLAG=Nicht mehr zeigen");
    auto again = CreateMessageFormWithCaption(L"Text", L"Chatvault", skmtWarning, kOk, options);
    EXPECT_EQ(again->ShowAgainCheckBox()->Caption(), L"Nicht mehr zeigen");
    EXPECT_EQ(again->Caption(), L"Chatvault");
    skin->SetResourceStrData(nullptr);
}

TEST(SkinMessageShowAgain, TheBoxSitsAboveTheButtonsAndWidensTheForm)
{
    auto font = ArialFont();
    auto options = PlainOptions(*font);
    options.showAgainFlag = true;
    auto form = CreateMessageForm(L"Hi", skmtWarning, kOk, options);
    TskSkinCheckRadioBox* box = form->ShowAgainCheckBox();
    ASSERT_NE(box, nullptr);
    const int textWidth = MeasuredWidth(box->Caption(), font.get());
    EXPECT_EQ(form->ClientHeight(), 25 + form->MessageLabel()->Height() + 50 + 40);
    EXPECT_EQ(box->Top(), form->ClientHeight() - 25 - 50);
    EXPECT_EQ(box->Left(), 5);
    EXPECT_EQ(box->Width(), textWidth + 30 + 25);
    EXPECT_EQ(box->Height(), 30);
    EXPECT_EQ(form->ClientWidth(), textWidth + 30 + 30);
    EXPECT_TRUE(box->Checked()) << "ShowAgainFlagValue false: the box starts ticked";
}

TEST(SkinMessageShowAgain, TheValueComesBackOnlyFromABoxThatShowedTheCheckBox)
{
    TskSkinMessage message(nullptr);
    message.SetShowAgainFlag(true);
    message.SetShowAgainFlagValue(true);
    bool startedUnchecked = false;
    {
        TBoxDriver driver([&](TskMessageForm& form) {
            startedUnchecked = !form.ShowAgainCheckBox()->Checked();
            HWND box = form.ShowAgainCheckBox()->Handle();
            ::PostMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
            ::PostMessageW(box, WM_LBUTTONUP, 0, At(5, 5));
            PostClick(form, L"OK");
        });
        EXPECT_EQ(message.MessageDlgWithCaption(L"Quit?", L"Chatvault", skmtConfirmation, kOk, 0), mrOk);
    }
    EXPECT_TRUE(startedUnchecked);
    EXPECT_FALSE(message.ShowAgainFlagValue()) << "the user ticked 'do not display again'";

    message.SetShowAgainFlag(false);
    message.SetShowAgainFlagValue(true);
    TBoxDriver driver(Key(VK_RETURN));
    message.MessageDlg(L"Quit?", skmtConfirmation, kOk, 0);
    EXPECT_TRUE(message.ShowAgainFlagValue()) << "untouched without the check box";
}

TEST(SkinMessageHelp, TheHelpButtonAsksForTheContextAndLeavesTheBoxOpen)
{
    TskSkinMessage message(nullptr);
    std::vector<int> contexts;
    auto savedHelp = Application->OnHelp;
    Application->OnHelp = [&](WORD, int data, bool& callHelp) {
        contexts.push_back(data);
        callHelp = false;
        return true;
    };
    bool openAfterHelp = false;
    TBoxDriver driver([&](TskMessageForm& form) {
        HWND help = ButtonOf(form, L"Help")->Handle();
        ::SendMessageW(help, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        ::SendMessageW(help, WM_LBUTTONUP, 0, At(5, 5));
        openAfterHelp = form.Visible() && form.ModalResult() == mrNone;
        PostClick(form, L"OK");
    });
    EXPECT_EQ(message.MessageDlg(L"Help?", skmtInformation, TskMsgDlgButtons{skmbOK, skmbHelp}, 4711), mrOk);
    Application->OnHelp = savedHelp;
    EXPECT_EQ(contexts, std::vector<int>{4711});
    EXPECT_TRUE(openAfterHelp);
}

TEST(SkinMessageLeaks, TwoHundredBoxesLeaveNoGdiObjectOrWindow)
{
    auto skin = LoadTestSkin();
    TskSkinMessage message(nullptr);
    message.SetSkinData(skin.get());
    message.SetCtrlSkinData(skin.get());
    message.SetShowAgainFlag(true);
    auto round = [&](int i) {
        TBoxDriver driver(i % 2 ? Key(VK_RETURN) : Key(VK_ESCAPE));
        message.MessageDlg(L"Round " + std::to_wstring(i), static_cast<TskMsgDlgType>(i % 5), kYesNoCancel, 0);
    };
    // One box of each type first: the first of a type loads its icon once for the program's life, and
    // whether an earlier test of this process already did so must not matter.
    for (int i = 0; i < 5; ++i)
        round(i);
    testing_support::PumpPending();
    const DWORD gdi = testing_support::LiveGdiObjects();
    const int windows = ThreadWindowCount();
    for (int i = 5; i < 205; ++i)
        round(i);
    testing_support::PumpPending();
    EXPECT_EQ(testing_support::LiveGdiObjects(), gdi);
    EXPECT_EQ(ThreadWindowCount(), windows);
}

}  // namespace

namespace {

TEST(SkinMessageProperties, TheFormBinderLinksBothSkins)
{
    TskSkinMessage message(nullptr);
    for (const wchar_t* name : {L"ShowAgainFlag", L"ShowAgainFlagValue", L"AlphaBlend", L"AlphaBlendAnimation",
                                L"AlphaBlendValue", L"SkinData", L"CtrlSkinData", L"ButtonSkinDataName",
                                L"MessageLabelSkinDataName", L"DefaultFont", L"DefaultButtonFont", L"UseSkinFont"})
        EXPECT_TRUE(IsPublishedProp(&message, name)) << String(name).size();
    EXPECT_EQ(message.AlphaBlendValue(), 200);
    EXPECT_EQ(message.ButtonSkinDataName(), L"button");
    EXPECT_EQ(message.MessageLabelSkinDataName(), L"stdlabel");
    EXPECT_EQ(message.DefaultFont()->Name(), L"Arial");
    EXPECT_EQ(message.DefaultFont()->Height(), 14);

    auto skin = LoadTestSkin();
    message.SetSkinData(skin.get());
    message.SetCtrlSkinData(skin.get());
    skin.reset();
    EXPECT_EQ(message.SkinData(), nullptr) << "a freed skin container is forgotten";
    EXPECT_EQ(message.CtrlSkinData(), nullptr);
}

}  // namespace
