#include "skin/controls/SkinLinkLabel.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/pixels/GlowText.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/Messages.h"

#include <shellapi.h>

#include <algorithm>

namespace {

void PublishLinkImage(TPublisher<TskSkinLinkImage>& p)
{
    p.Property(L"URL", L"string", &TskSkinLinkImage::URL, &TskSkinLinkImage::SetURL);
}

void PublishLinkLabel(TPublisher<TskSkinLinkLabel>& p)
{
    using L = TskSkinLinkLabel;
    RegisterEnum<TTextLayout>(L"TTextLayout", {L"tlTop", L"tlCenter", L"tlBottom"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgCaption, pgColor, pgFont, pgEnabled, pgVisible, pgHints,
                             pgClickEvents, pgMouseEvents, pgPopupMenu, pgBiDiMode});
    p.Property(L"Alignment", L"TAlignment", &L::Alignment, &L::SetAlignment)
        .Property(L"AutoSize", L"Boolean", &L::AutoSize, &L::SetAutoSize)
        .Property(L"FocusControl", L"TWinControl", &L::FocusControl, &L::SetFocusControl)
        .Property(L"Layout", L"TTextLayout", &L::Layout, &L::SetLayout)
        .Property(L"ShowAccelChar", L"Boolean", &L::ShowAccelChar, &L::SetShowAccelChar)
        .Property(L"WordWrap", L"Boolean", &L::WordWrap, &L::SetWordWrap)
        .Property(L"GlowEffect", L"Boolean", &L::GlowEffect, &L::SetGlowEffect)
        .Property(L"GlowSize", L"Integer", &L::GlowSize, &L::SetGlowSize)
        .Property(L"UseUnderLine", L"Boolean", &L::UseUnderLine, &L::SetUseUnderLine)
        .Property(L"UseSkinFont", L"Boolean", &L::UseSkinFont, &L::SetUseSkinFont)
        .Property(L"DefaultActiveFontColor", L"TColor", &L::DefaultActiveFontColor, &L::SetDefaultActiveFontColor)
        .Property(L"URL", L"string", &L::URL, &L::SetURL)
        .Property(L"DefaultFont", L"TFont", &L::DefaultFont, &L::SetDefaultFont)
        .Property(L"SkinData", L"TskSkinData", &L::SkinData, &L::SetSkinData)
        .Property(L"SkinDataName", L"string", &L::SkinDataName, &L::SetSkinDataName);
}

void SetUnderline(TFont* font, bool underline)
{
    TFontStyles style = font->Style();
    if (underline)
        style.Include(fsUnderline);
    else
        style.Exclude(fsUnderline);
    font->SetStyle(style);
}

}  // namespace

void OpenLinkAddress(const String& url)
{
    if (!url.empty())
        ::ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// --- Link image ------------------------------------------------------------------------------------

TskSkinLinkImage::TskSkinLinkImage(TComponent* owner) : TImage(owner)
{
    PublishProperties<TskSkinLinkImage, TImage>(&PublishLinkImage);
    SetCursor(crHandPoint);
}

void TskSkinLinkImage::Click()
{
    TImage::Click();
    OpenLinkAddress(m_url);
}

// --- Link label ------------------------------------------------------------------------------------

TskSkinLinkLabel::TskSkinLinkLabel(TComponent* owner) : TCustomLabel(owner)
{
    PublishProperties<TskSkinLinkLabel, TCustomLabel>(&PublishLinkLabel);
    TFont* defaultFont = DefaultFont();
    defaultFont->SetName(L"Arial");
    defaultFont->SetHeight(14);
    defaultFont->SetStyle(TFontStyles{fsUnderline});
    Font()->Assign(defaultFont);
    SetTransparent(true);
    SetCursor(crHandPoint);
}

TskSkinLinkLabel::~TskSkinLinkLabel() { LinkSkinData(this, nullptr); }

void TskSkinLinkLabel::SetUseUnderLine(bool value)
{
    if (value == m_useUnderLine)
        return;
    m_useUnderLine = value;
    Repaint();
}

void TskSkinLinkLabel::SetSkinData(TskSkinData* value)
{
    LinkSkinData(this, value);
    if (value)
        ApplySkin();
}

void TskSkinLinkLabel::ApplySkin()
{
    LoadSkinEntry();
    // The skin's font may be larger than the one the label was sized for.
    if (AutoSize())
        AdjustBounds();
    Repaint();
}

void TskSkinLinkLabel::Notification(TComponent* component, TOperation operation)
{
    TCustomLabel::Notification(component, operation);
    if (operation == opRemove)
        Forget(component);
}

void TskSkinLinkLabel::Click()
{
    TCustomLabel::Click();
    OpenLinkAddress(m_url);
}

void TskSkinLinkLabel::Dispatch(TMessage& message)
{
    TCustomLabel::Dispatch(message);
    if ((message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE) && !ComponentState().Contains(csDesigning)) {
        m_hovered = message.Msg == CM_MOUSEENTER;
        Repaint();
    }
}

TColor TskSkinLinkLabel::PrepareCanvas(TCanvas* canvas)
{
    const TskLabelSkin& skin = LabelSkin();
    skin.PrepareCanvas(canvas, SkinData(), Font(), DefaultFont(), UseSkinFont(), true);
    if (!skin.Skinned()) {
        if (m_hovered)
            canvas->Font()->SetColor(m_defaultActiveFontColor);
    } else {
        // A glowing label keeps its text colour: the active colour shows as the glow.
        canvas->Font()->SetColor(m_hovered && !m_glowEffect ? skin.ActiveFontColor : skin.FontColor);
    }
    if (Enabled() || skin.Skinned())
        SetUnderline(canvas->Font(), m_useUnderLine);
    else
        SetUnderline(canvas->Font(), true);
    return skin.Skinned() ? skin.ActiveFontColor : m_defaultActiveFontColor;
}

void TskSkinLinkLabel::DoDrawText(RECT& rect, UINT flags)
{
    LoadSkinEntry();
    String text = GetLabelText();
    const bool measuring = (flags & DT_CALCRECT) != 0;
    if (measuring && (text.empty() || (ShowAccelChar() && text == L"&")))
        text += L' ';
    if (!ShowAccelChar())
        flags |= DT_NOPREFIX;
    flags = DrawTextBiDiModeFlags(flags);
    // A glow is a radius: a negative size is taken as none rather than moving the text up out of view.
    const int glow = m_glowEffect ? std::max(m_glowSize, 0) : 0;
    RECT d = rect;
    ::OffsetRect(&d, 0, glow);
    TCanvas* canvas = Canvas();
    const TColor glowColour = PrepareCanvas(canvas);
    if (Enabled() && m_hovered && glow > 0 && !measuring)
        DrawGlowText(canvas, d, text, glow, glowColour, 0, flags);
    else
        LabelSkin().DrawText(canvas, SkinData(), text, d, flags, Enabled(), false);
    // The glow reaches GlowSize below the lowered text as well: the measured height makes room for it.
    if (measuring)
        rect = {rect.left, rect.top, d.right, d.bottom + glow};
}
