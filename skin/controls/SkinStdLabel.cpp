#include "skin/controls/SkinStdLabel.h"

#include "skin/controls/SkinControlPublishing.h"
#include "toolkit/graphics/Font.h"

namespace {

void PublishSkinStdLabel(TPublisher<TskSkinStdLabel>& p)
{
    RegisterEnum<TTextLayout>(L"TTextLayout", {L"tlTop", L"tlCenter", L"tlBottom"});
    RegisterEnum<TskEllipsType>(L"TskEllipsType", {L"sketNone", L"sketEndEllips", L"sketPathEllips"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgCaption, pgColor, pgFont, pgEnabled, pgVisible, pgHints,
                             pgClickEvents, pgMouseEvents, pgPopupMenu, pgBiDiMode});
    p.Property(L"Alignment", L"TAlignment", &TskSkinStdLabel::Alignment, &TskSkinStdLabel::SetAlignment)
        .Property(L"AutoSize", L"Boolean", &TskSkinStdLabel::AutoSize, &TskSkinStdLabel::SetAutoSize)
        .Property(L"FocusControl", L"TWinControl", &TskSkinStdLabel::FocusControl, &TskSkinStdLabel::SetFocusControl)
        .Property(L"Layout", L"TTextLayout", &TskSkinStdLabel::Layout, &TskSkinStdLabel::SetLayout)
        .Property(L"ShowAccelChar", L"Boolean", &TskSkinStdLabel::ShowAccelChar, &TskSkinStdLabel::SetShowAccelChar)
        .Property(L"WordWrap", L"Boolean", &TskSkinStdLabel::WordWrap, &TskSkinStdLabel::SetWordWrap)
        .Property(L"EllipsType", L"TskEllipsType", &TskSkinStdLabel::EllipsType, &TskSkinStdLabel::SetEllipsType)
        .Property(L"UseSkinFont", L"Boolean", &TskSkinStdLabel::UseSkinFont, &TskSkinStdLabel::SetUseSkinFont)
        .Property(L"UseSkinColor", L"Boolean", &TskSkinStdLabel::UseSkinColor, &TskSkinStdLabel::SetUseSkinColor)
        .Property(L"DefaultFont", L"TFont", &TskSkinStdLabel::DefaultFont, &TskSkinStdLabel::SetDefaultFont)
        .Property(L"SkinData", L"TskSkinData", &TskSkinStdLabel::SkinData, &TskSkinStdLabel::SetSkinData)
        .Property(L"SkinDataName", L"string", &TskSkinStdLabel::SkinDataName, &TskSkinStdLabel::SetSkinDataName);
}

}  // namespace

TskSkinStdLabel::TskSkinStdLabel(TComponent* owner) : TCustomLabel(owner)
{
    PublishProperties<TskSkinStdLabel, TCustomLabel>(&PublishSkinStdLabel);
    SetTransparent(true);
}

TskSkinStdLabel::~TskSkinStdLabel() { LinkSkinData(this, nullptr); }

void TskSkinStdLabel::SetEllipsType(TskEllipsType value)
{
    if (value == m_ellipsType)
        return;
    m_ellipsType = value;
    Invalidate();
}

void TskSkinStdLabel::SetSkinData(TskSkinData* value)
{
    LinkSkinData(this, value);
    if (value)
        ApplySkin();
}

void TskSkinStdLabel::ApplySkin()
{
    LoadSkinEntry();
    if (AutoSize())
        AdjustBounds();
    Repaint();
}

void TskSkinStdLabel::Notification(TComponent* component, TOperation operation)
{
    TCustomLabel::Notification(component, operation);
    if (operation == opRemove)
        Forget(component);
}

void TskSkinStdLabel::DoDrawText(RECT& rect, UINT flags)
{
    LoadSkinEntry();
    String text = GetLabelText();
    // An empty caption still measures one space.
    if (((flags & DT_CALCRECT) && text.empty()) || (ShowAccelChar() && text == L"&"))
        text += L' ';
    if (!ShowAccelChar())
        flags |= DT_NOPREFIX;
    static constexpr UINT kEllipsis[] = {0, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS};
    flags |= kEllipsis[m_ellipsType];
    flags = DrawTextBiDiModeFlags(flags);
    DrawLabelText(Canvas(), Font(), text, rect, flags, Enabled(), m_ellipsType != sketNone);
}
