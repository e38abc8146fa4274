#include "skin/controls/SkinMessage.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/files/ResourceStrData.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/Picture.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <algorithm>

namespace {

struct TButtonKind {
    const wchar_t* name;
    const wchar_t* key;
    const wchar_t* builtIn;
    TModalResult result;
};

// The program's own texts, used while the skin has no text table.
constexpr TButtonKind kButtons[kMsgDlgButtonCount] = {
    {L"Yes", L"MSG_BTN_YES", L"&Yes", mrYes},
    {L"No", L"MSG_BTN_NO", L"&No", mrNo},
    {L"OK", L"MSG_BTN_OK", L"OK", mrOk},
    {L"Cancel", L"MSG_BTN_CANCEL", L"Cancel", mrCancel},
    {L"Abort", L"MSG_BTN_ABORT", L"&Abort", mrAbort},
    {L"Retry", L"MSG_BTN_RETRY", L"&Retry", mrRetry},
    {L"Ignore", L"MSG_BTN_IGNORE", L"&Ignore", mrIgnore},
    {L"All", L"MSG_BTN_ALL", L"&All", mrAll},
    {L"NoToAll", L"MSG_BTN_NOTOALL", L"N&oToAll", mrNoToAll},
    {L"YesToAll", L"MSG_BTN_YESTOALL", L"&YesToAll", mrYesToAll},
    {L"Help", L"MSG_BTN_HELP", L"&Help", mrNone},
};

struct TDialogKind {
    const wchar_t* key;
    const wchar_t* builtIn;
    WORD icon;  // a system icon's number
};

constexpr TDialogKind kDialogs[] = {
    {L"MSG_CAP_WARNING", L"Warning", 32515},
    {L"MSG_CAP_ERROR", L"Error", 32513},
    {L"MSG_CAP_INFORMATION", L"Information", 32516},
    {L"MSG_CAP_CONFIRM", L"Confirm", 32514},
};

constexpr const wchar_t* kShowAgainKey = L"MSG_CAP_SHOWFLAG";
constexpr const wchar_t* kShowAgainText = L"Do not display this message again";

constexpr int kDefaultButtonHeight = 25;
constexpr int kButtonWidth = 70;
constexpr int kButtonGap = 10;
constexpr int kLabelLeft = 50;
constexpr int kLabelTop = 15;
constexpr int kIconSize = 32;

TskResourceStrData* TextTable(TskSkinData* skinData)
{
    return skinData ? skinData->ResourceStrData() : nullptr;
}

int ButtonHeight(TskSkinData* ctrlSkinData, const String& entryName)
{
    if (!ctrlSkinData || ctrlSkinData->Empty())
        return kDefaultButtonHeight;
    auto* entry =
        dynamic_cast<TskDataSkinButtonControl*>(SkinEntryAt(ctrlSkinData, ctrlSkinData->GetControlIndex(entryName)));
    return entry ? entry->skinrect.Bottom - entry->skinrect.Top : kDefaultButtonHeight;
}

int RowWidth(int count)
{
    return count == 0 ? 0 : kButtonWidth * count + kButtonGap * (count - 1);
}

// The first of the choices that the set holds; the choice of the default and the cancel button.
bool IsChosen(const TskMsgDlgButtons& buttons, TskMsgDlgBtn button, std::initializer_list<TskMsgDlgBtn> order)
{
    for (TskMsgDlgBtn choice : order)
        if (buttons.Contains(choice))
            return choice == button;
    return false;
}

String ShowAgainCaption(TskSkinData* ctrlSkinData)
{
    TskResourceStrData* table = TextTable(ctrlSkinData);
    if (!table)
        return kShowAgainText;
    String text = table->GetResStr(kShowAgainKey);
    return text.empty() ? String(kShowAgainText) : text;
}

int MeasureText(const String& text, TFont* font)
{
    TBitmap measure;
    measure.SetWidth(1);
    measure.SetHeight(1);
    measure.Canvas()->Font()->Assign(font);
    return measure.Canvas()->TextExtent(text).cx;
}

}  // namespace

String GetMsgButtonCaption(int button, TskSkinData* skinData)
{
    if (button < 0 || button >= kMsgDlgButtonCount)
        return {};
    TskResourceStrData* table = TextTable(skinData);
    return table ? table->GetResStr(kButtons[button].key) : String(kButtons[button].builtIn);
}

String GetMsgDialogCaption(TskMsgDlgType dlgType, TskSkinData* skinData)
{
    if (dlgType >= skmtCustom)
        return {};
    TskResourceStrData* table = TextTable(skinData);
    return table ? table->GetResStr(kDialogs[dlgType].key) : String(kDialogs[dlgType].builtIn);
}

TModalResult MsgButtonModalResult(TskMsgDlgBtn button)
{
    return kButtons[button].result;
}

// --- The form ------------------------------------------------------------------------------------------

TskMessageForm::TskMessageForm(TComponent* owner, int left, int top) : TForm(owner)
{
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    if (left < -10000)
        SetPosition(poScreenCenter);
    else
        SetBounds(left, top, Width(), Height());
    m_skinForm = new TskSkinForm(this);
    m_skinForm->SetBorderIcons({});
    m_skinForm->SetSizeable(false);
}

void TskMessageForm::HelpButtonClick(TObject*)
{
    Application->HelpContext(HelpContext());
}

// Lays the box out: label and icon, the client size, the show-again box, the width limits, room for
// the whole caption, then the button row centred below.
struct TskMessageFormBuilder {
    TskMessageForm& form;
    const TskMessageFormOptions& options;

    void Build(const String& msg, const String& caption, TskMsgDlgType dlgType, const TskMsgDlgButtons& buttons)
    {
        TskSkinForm* skinForm = form.SkinForm();
        skinForm->SetSkinData(options.skinData);
        skinForm->SetMenusSkinData(options.ctrlSkinData);
        skinForm->SetAlphaBlend(options.alphaBlend);
        skinForm->SetAlphaBlendAnimation(options.alphaBlendAnimation);
        skinForm->SetAlphaBlendValue(options.alphaBlendValue);
        // The client sizes below are measured inside the skin's frame, which the window has once it exists.
        form.HandleNeeded();

        const int buttonHeight = ButtonHeight(options.ctrlSkinData, options.buttonSkinDataName);
        int count = 0;
        for (int i = 0; i < kMsgDlgButtonCount; ++i)
            count += buttons.Contains(static_cast<TskMsgDlgBtn>(i));
        const int rowWidth = RowWidth(count);
        form.SetCaption(caption);

        TskSkinStdLabel* label = AddLabel(msg);
        AddIcon(dlgType, label);
        const int labelRight = label->Left() + label->Width();
        form.SetClientHeight(buttonHeight + label->Height() + 50);
        form.SetClientWidth(std::max(rowWidth, labelRight) + 40);
        if (options.showAgainFlag)
            AddShowAgainBox(buttonHeight);
        ApplyWidthLimits();
        FitCaption();
        AddButtons(buttons, buttonHeight, rowWidth);
    }

    TskSkinStdLabel* AddLabel(const String& msg)
    {
        auto* label = new TskSkinStdLabel(&form);
        label->SetName(L"Message");
        label->Font()->Assign(options.defaultFont);
        label->SetDefaultFont(options.defaultFont);
        label->SetUseSkinFont(options.useSkinFont);
        label->SetSkinDataName(options.messageLabelSkinDataName);
        label->SetSkinData(options.ctrlSkinData);
        label->SetParent(&form);
        label->SetAutoSize(true);
        label->SetCaption(msg);
        label->SetLeft(kLabelLeft);
        label->SetTop(kLabelTop);
        form.m_messageLabel = label;
        return label;
    }

    void AddIcon(TskMsgDlgType dlgType, TskSkinStdLabel* label)
    {
        auto* image = new TImage(&form);
        image->SetName(L"Image");
        image->SetParent(&form);
        if (dlgType < skmtCustom) {
            // A copy: the system's shared icon must not be destroyed with the picture.
            image->Picture()->Icon()->SetHandle(::CopyIcon(::LoadIconW(nullptr, MAKEINTRESOURCEW(kDialogs[dlgType].icon))));
        }
        const int top = std::max(10, label->Top() + label->Height() / 2 - kIconSize / 2);
        image->SetBounds(5, top, kIconSize, kIconSize);
    }

    void AddShowAgainBox(int buttonHeight)
    {
        form.SetClientHeight(form.ClientHeight() + 40);
        auto* box = new TskSkinCheckRadioBox(&form);
        box->SetName(L"checkbox");
        box->SetDefaultHeight(30);
        box->SetChecked(!options.showAgainFlagValue);
        box->SetParent(&form);
        box->SetDefaultFont(options.defaultFont);
        box->SetUseSkinFont(options.useSkinFont);
        box->SetSkinData(options.ctrlSkinData);
        const int top = form.ClientHeight() - buttonHeight - 50;
        box->SetCaption(ShowAgainCaption(options.ctrlSkinData));
        const int width = ShowAgainTextWidth(box) + 30;
        if (form.ClientWidth() < width + 30)
            form.SetClientWidth(width + 30);
        box->SetBounds(5, top, width + 25, 30);
        form.m_showAgainCheckBox = box;
    }

    int ShowAgainTextWidth(TskSkinCheckRadioBox* box)
    {
        auto* entry = dynamic_cast<TskDataSkinCheckRadioControl*>(SkinEntryAt(box->SkinData(), box->SkinIndex()));
        if (entry && options.useSkinFont) {
            TFont font;
            font.SetName(entry->fontname);
            font.SetHeight(entry->fontheight);
            return MeasureText(box->Caption(), &font);
        }
        return MeasureText(box->Caption(), options.defaultFont);
    }

    void ApplyWidthLimits()
    {
        TskSkinForm* skinForm = form.SkinForm();
        if (form.Width() > skinForm->GetMaxWidth())
            form.SetWidth(skinForm->GetMaxWidth());
        else if (form.Width() < skinForm->GetMinWidth())
            form.SetWidth(skinForm->GetMinWidth());
    }

    // A short message under a long caption: the box widens until the frame shows the caption whole
    // (as far as the skin lets it), where the frame would cut it off with an ellipsis.
    void FitCaption()
    {
        TskSkinForm* skinForm = form.SkinForm();
        for (int round = 0; round < 3; ++round) {
            const int shortfall = skinForm->CaptionShortfall();
            if (shortfall <= 0 || form.Width() >= skinForm->GetMaxWidth())
                return;
            form.SetWidth(std::min(form.Width() + shortfall, skinForm->GetMaxWidth()));
        }
    }

    void AddButtons(const TskMsgDlgButtons& buttons, int buttonHeight, int rowWidth)
    {
        int x = (form.ClientWidth() - rowWidth) / 2;
        const int top = form.ClientHeight() - buttonHeight - 10;
        for (int i = 0; i < kMsgDlgButtonCount; ++i) {
            const auto kind = static_cast<TskMsgDlgBtn>(i);
            if (!buttons.Contains(kind))
                continue;
            auto* button = new TskSkinButton(&form);
            button->SetParent(&form);
            button->SetName(kButtons[i].name);
            button->SetCanFocused(true);
            button->SetCaption(GetMsgButtonCaption(i, options.ctrlSkinData));
            button->SetModalResult(kButtons[i].result);
            const bool isDefault = IsChosen(buttons, kind, {skmbOK, skmbYes, skmbRetry});
            button->SetDefault(isDefault);
            // Focused when the box opens, so that Enter answers with it and not with the first button.
            if (isDefault)
                form.SetActiveControl(button);
            button->SetCancel(IsChosen(buttons, kind, {skmbCancel, skmbNo, skmbOK}));
            button->SetDefaultHeight(buttonHeight);
            button->SetBounds(x, top, kButtonWidth, buttonHeight);
            button->SetDefaultFont(options.defaultButtonFont);
            button->SetUseSkinFont(options.useSkinFont);
            if (kind == skmbHelp)
                button->OnClick = TNotifyEvent(&form, &TskMessageForm::HelpButtonClick);
            button->SetSkinDataName(options.buttonSkinDataName);
            button->SetSkinData(options.ctrlSkinData);
            x += kButtonWidth + kButtonGap;
        }
    }
};

std::unique_ptr<TskMessageForm> CreateMessageFormWithCaption(const String& msg, const String& caption,
                                                             TskMsgDlgType dlgType, const TskMsgDlgButtons& buttons,
                                                             const TskMessageFormOptions& options)
{
    auto form = std::make_unique<TskMessageForm>(Application, options.left, options.top);
    String title = caption;
    if (title.empty())
        title = dlgType == skmtCustom ? Application->Title() : GetMsgDialogCaption(dlgType, options.ctrlSkinData);
    TskMessageFormBuilder{*form, options}.Build(msg, title, dlgType, buttons);
    return form;
}

std::unique_ptr<TskMessageForm> CreateMessageForm(const String& msg, TskMsgDlgType dlgType,
                                                  const TskMsgDlgButtons& buttons, const TskMessageFormOptions& options)
{
    return CreateMessageFormWithCaption(msg, String(), dlgType, buttons, options);
}

// --- The component -------------------------------------------------------------------------------------

namespace {

void PublishSkinMessage(TPublisher<TskSkinMessage>& p)
{
    using M = TskSkinMessage;
    p.Property(L"ShowAgainFlag", L"Boolean", &M::ShowAgainFlag, &M::SetShowAgainFlag)
        .Property(L"ShowAgainFlagValue", L"Boolean", &M::ShowAgainFlagValue, &M::SetShowAgainFlagValue)
        .Property(L"AlphaBlend", L"Boolean", &M::AlphaBlend, &M::SetAlphaBlend)
        .Property(L"AlphaBlendAnimation", L"Boolean", &M::AlphaBlendAnimation, &M::SetAlphaBlendAnimation)
        .Property(L"AlphaBlendValue", L"Byte", &M::AlphaBlendValue, &M::SetAlphaBlendValue)
        .Property(L"SkinData", L"TskSkinData", &M::SkinData, &M::SetSkinData)
        .Property(L"CtrlSkinData", L"TskSkinData", &M::CtrlSkinData, &M::SetCtrlSkinData)
        .Property(L"ButtonSkinDataName", L"string", &M::ButtonSkinDataName, &M::SetButtonSkinDataName)
        .Property(L"MessageLabelSkinDataName", L"string", &M::MessageLabelSkinDataName,
                  &M::SetMessageLabelSkinDataName)
        .Property(L"DefaultFont", L"TFont", &M::DefaultFont, &M::SetDefaultFont)
        .Property(L"DefaultButtonFont", L"TFont", &M::DefaultButtonFont, &M::SetDefaultButtonFont)
        .Property(L"UseSkinFont", L"Boolean", &M::UseSkinFont, &M::SetUseSkinFont);
}

std::unique_ptr<TFont> MessageFont()
{
    auto font = std::make_unique<TFont>();
    font->SetName(L"Arial");
    font->SetHeight(14);
    return font;
}

}  // namespace

TskSkinMessage::TskSkinMessage(TComponent* owner)
    : TComponent(owner), TskDialogSkins(this), m_defaultFont(MessageFont()), m_defaultButtonFont(MessageFont())
{
    PublishProperties<TskSkinMessage, TComponent>(&PublishSkinMessage);
}

TskSkinMessage::~TskSkinMessage()
{
    BeginDestroy();
}

void TskSkinMessage::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    ForgetSkinData(component, operation);
}

void TskSkinMessage::SetDefaultFont(TFont* value)
{
    m_defaultFont->Assign(value);
}

void TskSkinMessage::SetDefaultButtonFont(TFont* value)
{
    m_defaultButtonFont->Assign(value);
}

TskMessageFormOptions TskSkinMessage::Options() const
{
    TskMessageFormOptions options;
    options.skinData = SkinData();
    options.ctrlSkinData = CtrlSkinData();
    options.buttonSkinDataName = m_buttonSkinDataName;
    options.messageLabelSkinDataName = m_messageLabelSkinDataName;
    options.defaultFont = m_defaultFont.get();
    options.defaultButtonFont = m_defaultButtonFont.get();
    options.useSkinFont = m_useSkinFont;
    options.alphaBlend = m_alphaBlend;
    options.alphaBlendAnimation = m_alphaBlendAnimation;
    options.alphaBlendValue = m_alphaBlendValue;
    options.showAgainFlag = m_showAgainFlag;
    options.showAgainFlagValue = m_showAgainFlagValue;
    return options;
}

int TskSkinMessage::MessageDlg(const String& msg, TskMsgDlgType dlgType, const TskMsgDlgButtons& buttons,
                               int helpCtx)
{
    return ShowMessageForm(CreateMessageForm(msg, dlgType, buttons, Options()), helpCtx);
}

int TskSkinMessage::MessageDlgWithCaption(const String& msg, const String& caption, TskMsgDlgType dlgType,
                                          const TskMsgDlgButtons& buttons, int helpCtx)
{
    return ShowMessageForm(CreateMessageFormWithCaption(msg, caption, dlgType, buttons, Options()), helpCtx);
}

int TskSkinMessage::ShowMessageForm(std::unique_ptr<TskMessageForm> form, int helpCtx)
{
    // The check box is read back whether the box ends normally or by an exception.
    struct TReadBack {
        TskSkinMessage& owner;
        TskMessageForm& form;
        ~TReadBack()
        {
            if (form.ShowAgainCheckBox())
                owner.m_showAgainFlagValue = !form.ShowAgainCheckBox()->Checked();
        }
    } readBack{*this, *form};
    form->SetHelpContext(helpCtx);
    return form->ShowModal();
}
