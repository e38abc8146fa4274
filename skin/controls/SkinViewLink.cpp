#include "skin/controls/SkinViewLink.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinTextFont.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/files/SkinKeyTable.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/WinControl.h"

namespace {

// The views paint nothing for the skin paint query; this answer says so.
constexpr LRESULT kSkinViewPaintToDCResult = 12851;

}  // namespace

TskSkinViewLink::TskSkinViewLink(TWinControl& view, const wchar_t* skinDataName)
    : m_view(view), m_skinDataName(skinDataName), m_defaultFont(std::make_unique<TFont>())
{
    m_defaultFont->SetName(L"Arial");
    m_defaultFont->SetHeight(14);
}

TskSkinViewLink::~TskSkinViewLink() = default;

bool TskSkinViewLink::LinkSkinData(TskSkinData* value)
{
    SetComponentReference(&m_view, m_skinData, value);
    return value && !value->Empty() && !m_view.ComponentState().Contains(csDesigning);
}

void TskSkinViewLink::SetDefaultFont(TFont* value)
{
    m_defaultFont->Assign(value);
    if (m_skinIndex == -1)
        m_view.Font()->Assign(value);
}

void TskSkinViewLink::LinkBar(TskSkinScrollBar*& slot, TskSkinScrollBar* value, const TNotifyEvent& onChange)
{
    SetComponentReference(&m_view, slot, value);
    if (!value)
        return;
    value->SetEnabled(true);
    value->SetVisible(false);
    value->OnChange = onChange;
}

void TskSkinViewLink::LinkVScrollBar(TskSkinScrollBar* value, const TNotifyEvent& onChange)
{
    LinkBar(m_vScrollBar, value, onChange);
}

void TskSkinViewLink::LinkHScrollBar(TskSkinScrollBar* value, const TNotifyEvent& onChange)
{
    LinkBar(m_hScrollBar, value, onChange);
}

void TskSkinViewLink::Forget(TComponent* component)
{
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_vScrollBar)
        m_vScrollBar = nullptr;
    if (component == m_hScrollBar)
        m_hScrollBar = nullptr;
}

TskDataSkinControl* TskSkinViewLink::SkinEntry() const { return SkinEntryAt(m_skinData, m_skinIndex); }

void TskSkinViewLink::LookUpSkinIndex() { m_skinIndex = SkinEntryIndexOf(m_skinData, m_skinDataName); }

void TskSkinViewLink::ApplyLook(const TskSkinFontKeys* fontKeys, int bgcolor)
{
    TFont* font = m_view.Font();
    if (m_skinIndex == -1) {
        m_view.SetColor(m_defaultColor);
        font->Assign(m_defaultFont.get());
    } else if (fontKeys) {
        ApplySkinTextFont(font, *fontKeys, m_useSkinFont, m_defaultFont.get(), m_skinData);
        font->SetColor(static_cast<TColor>(fontKeys->fontcolor));
        m_view.SetColor(static_cast<TColor>(bgcolor));
    }
    font->SetCharset(SkinTextCharset(m_skinData, m_defaultFont->Charset()));
}

TskNativeScroll TskSkinViewLink::NativeScroll(int bar) const
{
    TskNativeScroll scroll;
    const HWND window = m_view.Handle();
    const LONG style = ::GetWindowLongW(window, GWL_STYLE);
    if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
        return scroll;
    ::GetScrollRange(window, bar, &scroll.Min, &scroll.Max);
    scroll.Position = ::GetScrollPos(window, bar);
    return scroll;
}

bool TskSkinViewLink::Mirror(TskSkinScrollBar* bar, const TskBarMirror& mirror)
{
    if (!bar)
        return false;
    const bool changed = bar->Visible() != mirror.Visible;
    {
        TBarUpdate update(*this);
        bar->SetVisible(mirror.Visible);
    }
    if (!mirror.Visible)
        return changed;
    if (mirror.SetsSteps) {
        bar->SetSmallChange(mirror.SmallChange);
        bar->SetLargeChange(mirror.LargeChange);
    }
    bar->SetRange(mirror.Min, mirror.Max, mirror.Position, mirror.PageSize);
    return changed;
}

bool TskSkinViewLink::HideBar(TskSkinScrollBar* bar)
{
    if (!bar || !bar->Visible())
        return false;
    TBarUpdate update(*this);
    bar->SetVisible(false);
    return true;
}

void TskSkinViewLink::FinishMirror(bool visibilityChanged)
{
    if (m_vScrollBar && m_hScrollBar) {
        if (!m_vScrollBar->Visible() && m_hScrollBar->Both())
            m_hScrollBar->SetBoth(false);
        else if (m_vScrollBar->Visible() && !m_hScrollBar->Both())
            m_hScrollBar->SetBoth(true);
    }
    if (visibilityChanged && m_view.Align() != alNone && m_view.Parent()) {
        TBarUpdate update(*this);
        m_view.Parent()->Realign();
    }
}

void TskSkinViewLink::RealignBars()
{
    for (TskSkinScrollBar* bar : {m_vScrollBar, m_hScrollBar})
        if (bar && bar->Align() != alNone && bar->Parent())
            bar->Parent()->Realign();
}

void TskSkinViewLink::ShowBarsWithView(bool visible)
{
    for (TskSkinScrollBar* bar : {m_vScrollBar, m_hScrollBar})
        if (bar)
            bar->SetVisible(visible);
}

bool TskSkinViewLink::AnswerFrameMessage(TMessage& message) const
{
    switch (message.Msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        message.Result = 0;
        return true;
    case WM_SKIN_PAINT_TO_DC:
        message.Result = kSkinViewPaintToDCResult;
        return true;
    default:
        return false;
    }
}
