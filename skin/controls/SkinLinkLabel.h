#pragma once
// Two small controls that open a web address in the user's default browser when clicked: a picture
// with a hand cursor (the programs' dialog logos) and an underlined text label that takes its font
// and colours from the skin's "stdlabel" entry, changes colour while hovered and can glow.
#include "skin/form/SkinControlWalk.h"
#include "skin/controls/SkinLabelText.h"
#include "toolkit/controls/Image.h"
#include "toolkit/controls/Label.h"

// Asks the shell to open url with the default handler; an empty url opens nothing. The shell's
// answer is not examined: a link that cannot be opened goes unnoticed.
void OpenLinkAddress(const String& url);

class TskSkinLinkImage : public TImage {
public:
    explicit TskSkinLinkImage(TComponent* owner);

    const String& URL() const { return m_url; }
    void SetURL(const String& value) { m_url = value; }

protected:
    // OnClick (or the action) first, then the address.
    void Click() override;

private:
    String m_url;
};

class TskSkinLinkLabel : public TCustomLabel, public TskLabelSkinLink, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the label here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkApplySkin() override { ApplySkin(); }

    explicit TskSkinLinkLabel(TComponent* owner);
    ~TskSkinLinkLabel() override;

    bool GlowEffect() const { return m_glowEffect; }
    void SetGlowEffect(bool value) { m_glowEffect = value; }
    int GlowSize() const { return m_glowSize; }
    void SetGlowSize(int value) { m_glowSize = value; }
    bool UseUnderLine() const { return m_useUnderLine; }
    void SetUseUnderLine(bool value);
    TColor DefaultActiveFontColor() const { return m_defaultActiveFontColor; }
    void SetDefaultActiveFontColor(TColor value) { m_defaultActiveFontColor = value; }
    const String& URL() const { return m_url; }
    void SetURL(const String& value) { m_url = value; }
    void SetSkinData(TskSkinData* value);
    bool Hovered() const { return m_hovered; }

    void ApplySkin();

    void Dispatch(TMessage& message) override;

protected:
    void Click() override;
    // Paints, or with DT_CALCRECT measures: the measured rectangle comes back, with room for the
    // glow's offset above the text and its reach below, so AutoSize and Layout follow the text.
    void DoDrawText(RECT& rect, UINT flags) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The canvas' font, style and colour for the present state; answers the glow colour.
    TColor PrepareCanvas(TCanvas* canvas);

    bool m_glowEffect = false;
    int m_glowSize = 7;
    bool m_useUnderLine = true;
    TColor m_defaultActiveFontColor = clBlue;
    String m_url;
    bool m_hovered = false;
};
