#pragma once
// The skinned message box through which the programs ask their questions and give their notices.
// Each call builds a fresh form (a message label, the type's system icon, an optional show-again
// check box and a centred row of skinned buttons), shows it modally, reads the check box back and
// frees the form; the answer is the modal result of the button that closed it.
#include "rtl/Set.h"
#include "rtl/String.h"
#include "skin/controls/DialogSkins.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/forms/Form.h"

#include <memory>

class TFont;
class TskSkinCheckRadioBox;
class TskSkinData;
class TskSkinForm;
class TskSkinStdLabel;

enum TskMsgDlgType : unsigned char { skmtWarning, skmtError, skmtInformation, skmtConfirmation, skmtCustom };
// In creation and tab order.
enum TskMsgDlgBtn {
    skmbYes, skmbNo, skmbOK, skmbCancel, skmbAbort, skmbRetry, skmbIgnore, skmbAll, skmbNoToAll, skmbYesToAll, skmbHelp
};
using TskMsgDlgButtons = TSet<TskMsgDlgBtn>;
constexpr int kMsgDlgButtonCount = skmbHelp + 1;

// A button's caption: the skin's resource string when its container has a text table (empty when the
// table lacks the key), else the built-in text. Button numbers 0 .. 10.
String GetMsgButtonCaption(int button, TskSkinData* skinData);
// The caption of a dialog type, alike; the custom type has none.
String GetMsgDialogCaption(TskMsgDlgType dlgType, TskSkinData* skinData);
// The modal result a button gives (0 for Help, which does not close the box).
TModalResult MsgButtonModalResult(TskMsgDlgBtn button);

// A Left below -10000 centres the form on the screen.
constexpr int kMessageFormCentred = -10001;

class TskMessageForm : public TForm {
public:
    TskMessageForm(TComponent* owner, int left, int top);

    TskSkinForm* SkinForm() const { return m_skinForm; }
    TskSkinStdLabel* MessageLabel() const { return m_messageLabel; }
    // Null when the box has none.
    TskSkinCheckRadioBox* ShowAgainCheckBox() const { return m_showAgainCheckBox; }

    void HelpButtonClick(TObject* sender);

private:
    friend struct TskMessageFormBuilder;
    TskSkinForm* m_skinForm = nullptr;
    TskSkinStdLabel* m_messageLabel = nullptr;
    TskSkinCheckRadioBox* m_showAgainCheckBox = nullptr;
};

// What the form builders take besides the message, caption, type and buttons.
struct TskMessageFormOptions {
    TskSkinData* skinData = nullptr;
    TskSkinData* ctrlSkinData = nullptr;
    String buttonSkinDataName = L"button";
    String messageLabelSkinDataName = L"stdlabel";
    TFont* defaultFont = nullptr;
    TFont* defaultButtonFont = nullptr;
    bool useSkinFont = true;
    bool alphaBlend = false;
    bool alphaBlendAnimation = false;
    BYTE alphaBlendValue = 200;
    bool showAgainFlag = false;
    bool showAgainFlagValue = false;
    int left = kMessageFormCentred;
    int top = kMessageFormCentred;
};

// Build the unshown form (owned by the application); the caller shows and frees it.
std::unique_ptr<TskMessageForm> CreateMessageForm(const String& msg, TskMsgDlgType dlgType,
                                                  const TskMsgDlgButtons& buttons, const TskMessageFormOptions& options);
std::unique_ptr<TskMessageForm> CreateMessageFormWithCaption(const String& msg, const String& caption,
                                                             TskMsgDlgType dlgType, const TskMsgDlgButtons& buttons,
                                                             const TskMessageFormOptions& options);

class TskSkinMessage : public TComponent, public TskDialogSkins {
public:
    explicit TskSkinMessage(TComponent* owner);
    ~TskSkinMessage() override;

    int MessageDlg(const String& msg, TskMsgDlgType dlgType, const TskMsgDlgButtons& buttons, int helpCtx);
    int MessageDlgWithCaption(const String& msg, const String& caption, TskMsgDlgType dlgType,
                              const TskMsgDlgButtons& buttons, int helpCtx);

    // --- Published properties ---------------------------------------------------------------------
    bool ShowAgainFlag() const { return m_showAgainFlag; }
    void SetShowAgainFlag(bool value) { m_showAgainFlag = value; }
    // In: the check box starts unchecked when true. Out, after a box with the check box: true when
    // the user left it unchecked (show again).
    bool ShowAgainFlagValue() const { return m_showAgainFlagValue; }
    void SetShowAgainFlagValue(bool value) { m_showAgainFlagValue = value; }
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool value) { m_alphaBlend = value; }
    bool AlphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void SetAlphaBlendAnimation(bool value) { m_alphaBlendAnimation = value; }
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(BYTE value) { m_alphaBlendValue = value; }
    const String& ButtonSkinDataName() const { return m_buttonSkinDataName; }
    void SetButtonSkinDataName(const String& value) { m_buttonSkinDataName = value; }
    const String& MessageLabelSkinDataName() const { return m_messageLabelSkinDataName; }
    void SetMessageLabelSkinDataName(const String& value) { m_messageLabelSkinDataName = value; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);  // copies
    TFont* DefaultButtonFont() const { return m_defaultButtonFont.get(); }
    void SetDefaultButtonFont(TFont* value);  // copies
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    int ShowMessageForm(std::unique_ptr<TskMessageForm> form, int helpCtx);
    TskMessageFormOptions Options() const;

    bool m_showAgainFlag = false;
    bool m_showAgainFlagValue = false;
    bool m_alphaBlend = false;
    bool m_alphaBlendAnimation = false;
    BYTE m_alphaBlendValue = 200;
    String m_buttonSkinDataName = L"button";
    String m_messageLabelSkinDataName = L"stdlabel";
    std::unique_ptr<TFont> m_defaultFont;
    std::unique_ptr<TFont> m_defaultButtonFont;
    bool m_useSkinFont = true;
};
