#include "skin/edits/SkinEdit.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/TextFieldPaint.h"
#include "skin/edits/TextFieldTwins.h"
#include "skin/form/SkinData.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

void PublishSkinEdit(TPublisher<TskSkinCustomEdit>& p)
{
    using E = TskSkinCustomEdit;
    TskTextFieldTwins::PublishSkinLink(p)
        .Property(L"AlphaBlend", L"Boolean", &E::AlphaBlend, &E::SetAlphaBlend)
        .Property(L"AlphaBlendValue", L"Byte", &E::AlphaBlendValue, &E::SetAlphaBlendValue)
        .Property(L"ButtonMode", L"Boolean", &E::ButtonMode, &E::SetButtonMode)
        .Property(L"Alignment", L"TAlignment", &E::Alignment, &E::SetAlignment)
        .Color(L"DefaultColor", &E::DefaultColor, &E::SetDefaultColor)
        .Property(L"DefaultFont", L"TFont", &E::DefaultFont, &E::SetDefaultFont)
        .Property(L"UseSkinFont", L"Boolean", &E::UseSkinFont, &E::SetUseSkinFont)
        .Property(L"DefaultWidth", L"Integer", &E::DefaultWidth, &E::SetDefaultWidth)
        .Property(L"DefaultHeight", L"Integer", &E::DefaultHeight, &E::SetDefaultHeight)
        .Property(L"Images", L"TCustomImageList", &E::Images, &E::SetImages)
        .Property(L"LeftImageIndex", L"Integer", &E::LeftImageIndex, &E::SetLeftImageIndex)
        .Property(L"LeftImageHotIndex", L"Integer", &E::LeftImageHotIndex, &E::SetLeftImageHotIndex)
        .Property(L"LeftImageDownIndex", L"Integer", &E::LeftImageDownIndex, &E::SetLeftImageDownIndex)
        .Property(L"RightImageIndex", L"Integer", &E::RightImageIndex, &E::SetRightImageIndex)
        .Property(L"RightImageHotIndex", L"Integer", &E::RightImageHotIndex, &E::SetRightImageHotIndex)
        .Property(L"RightImageDownIndex", L"Integer", &E::RightImageDownIndex, &E::SetRightImageDownIndex)
        .Property(L"OnButtonClick", L"TNotifyEvent", &E::OnButtonClick, &E::OnButtonClick)
        .Property(L"OnLeftButtonClick", L"TNotifyEvent", &E::OnLeftButtonClick, &E::OnLeftButtonClick)
        .Property(L"OnRightButtonClick", L"TNotifyEvent", &E::OnRightButtonClick, &E::OnRightButtonClick);
    TskTextFieldTwins::PublishHoverEvents(p);
}

// The hit-test codes the edit answers for its button and frame (the system's scroll-bar codes, which
// it sends back as non-client mouse messages).
constexpr LRESULT kHitEditButton = HTHSCROLL;
constexpr LRESULT kHitFrame = HTVSCROLL;

TRect OrFallback(const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; }

}  // namespace

TskSkinCustomEdit::TskSkinCustomEdit(TComponent* owner) : TskCustomEdit(owner), m_defaultFont(std::make_unique<TFont>())
{
    PublishProperties<TskSkinCustomEdit, TskCustomEdit>(&PublishSkinEdit);
    TskTextFieldTwins::SetUp(*this, L"edit");
    SetBorderStyle(bsNone);
    SetBounds(Left(), Top(), Width(), 20);
    Font()->SetStyle({});
    TskTextFieldTwins::SetUpDefaultFont(*this);
    SetClearTextBackground(true);
}

TskSkinCustomEdit::~TskSkinCustomEdit() { m_defaultFont->OnChange = nullptr; }

void TskSkinCustomEdit::DefaultFontChange(TObject*) { TskTextFieldTwins::DefaultFontChanged(*this); }

void TskSkinCustomEdit::SetSkinData(TskSkinData* value) { TskTextFieldTwins::SetSkinData(*this, value); }

void TskSkinCustomEdit::Notification(TComponent* component, TOperation operation)
{
    TskCustomEdit::Notification(component, operation);
    if (!TskTextFieldTwins::ForgetGoing(*this, component, operation))
        return;
    // The edit forgets an image list that goes rather than drawing from a freed one.
    if (component == m_images)
        m_images = nullptr;
}

void TskSkinCustomEdit::Loaded()
{
    TskCustomEdit::Loaded();
    Font()->SetCharset(SkinTextCharset(SkinData(), Font()->Charset()));
}

void TskSkinCustomEdit::LoadSkinEntry()
{
    auto* entry = TskTextFieldTwins::LoadSkinEntry<TskDataSkinEditControl>(*this);
    if (!entry)
        return;
    TskEditSkin& s = m_skin;
    s.LeftOffset = entry->lefttoppoint.X;
    s.RightOffset = RectWidth(entry->skinrect) - entry->righttoppoint.X;
    s.DisabledFontColor = static_cast<TColor>(entry->disabledfontcolor);
    s.ButtonRect = entry->buttonrect;
    s.ActiveButtonRect = entry->activebuttonrect;
    s.DownButtonRect = OrFallback(entry->downbuttonrect, entry->activebuttonrect);
    s.UnenabledButtonRect = entry->unenabledbuttonrect;
}

const TRect& TskSkinCustomEdit::StateRect() const { return m_skin.StateRect(m_mouseOver || Focused()); }

TColor TskSkinCustomEdit::EnabledFontColor(bool active) const
{
    if (!Skinned())
        return m_defaultFont->Color();
    return active ? m_skin.ActiveFontColor : m_skin.FontColor;
}

TColor TskSkinCustomEdit::DisabledFontColor() const { return Skinned() ? m_skin.DisabledFontColor : clGrayText; }

void TskSkinCustomEdit::SetFontColorForState()
{
    Font()->SetColor(Enabled() ? EnabledFontColor(Focused() || m_mouseOver) : DisabledFontColor());
}

void TskSkinCustomEdit::ApplySkin()
{
    LoadSkinEntry();
    if (Skinned() && m_useSkinFont) {
        Font()->SetName(m_skin.FontName);
        Font()->SetStyle(m_skin.FontStyle);
        TskCustomEdit::SetBounds(Left(), Top(), Width(), RectHeight(m_skin.SkinRect));
        Font()->SetHeight(m_skin.FontHeight);
    } else if (Skinned()) {
        Font()->Assign(m_defaultFont.get());
    } else {
        Font()->Assign(m_defaultFont.get());
        TskCustomEdit::SetBounds(Left(), Top(), m_defaultWidth > 0 ? m_defaultWidth : Width(),
                                 m_defaultHeight > 0 ? m_defaultHeight : Height());
    }
    Font()->SetCharset(SkinTextCharset(SkinData(), m_defaultFont->Charset()));
    RecreateWnd();
    SetFontColorForState();
    if (!m_useSkinFont)
        AdjustHeightToFont();
    if (m_images) {
        UpdateSideImages(true);
        Invalidate();
    }
}

void TskSkinCustomEdit::SetButtonMode(bool value)
{
    m_buttonMode = value;
    if (ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading))
        m_skinDataName = value ? L"buttonedit" : L"edit";
    RecreateWnd();
}

void TskSkinCustomEdit::SetAlphaBlend(bool value)
{
    if (m_alphaBlend == value)
        return;
    m_alphaBlend = value;
    RedrawFrame();
    Invalidate();
}

void TskSkinCustomEdit::SetAlphaBlendValue(BYTE value)
{
    m_alphaBlendValue = value;
    if (m_alphaBlend) {
        RedrawFrame();
        Invalidate();
    }
}

void TskSkinCustomEdit::SetAlignment(TAlignment value)
{
    if (m_alignment == value)
        return;
    m_alignment = value;
    RecreateWnd();
}

void TskSkinCustomEdit::SetDefaultColor(TColor value)
{
    m_defaultColor = value;
    if (!Skinned())
        Invalidate();
}

void TskSkinCustomEdit::SetDefaultFont(TFont* value) { TskTextFieldTwins::SetDefaultFont(*this, value); }

void TskSkinCustomEdit::SetDefaultWidth(int value)
{
    m_defaultWidth = value;
    if (!Skinned() && value > 0)
        SetWidth(value);
}

void TskSkinCustomEdit::SetDefaultHeight(int value)
{
    m_defaultHeight = value;
    if (!Skinned() && value > 0 && m_useSkinFont)
        SetHeight(value);
    else
        AdjustHeightToFont();
}

int TskSkinCustomEdit::GetFontFitHeight()
{
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, Font()->Handle());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
    LoadSkinEntry();
    const int frame = Skinned() ? RectHeight(m_skin.SkinRect) - RectHeight(m_skin.ClientRect) : 4;
    return metrics.tmHeight + frame;
}

void TskSkinCustomEdit::AdjustHeightToFont() { SetHeight(GetFontFitHeight()); }

void TskSkinCustomEdit::SetBounds(int left, int top, int width, int height)
{
    LoadSkinEntry();
    if ((width != Width() || height != Height()) && (Skinned() || !m_useSkinFont)) {
        if (Skinned() && m_useSkinFont)
            height = RectHeight(m_skin.SkinRect);
        else if (!m_useSkinFont)
            height = GetFontFitHeight();
    }
    TskCustomEdit::SetBounds(left, CentredTopInParent(this, top, height), width, height);
    Invalidate();
    RedrawFrame();
}

void TskSkinCustomEdit::CreateParams(TCreateParams& params)
{
    TskCustomEdit::CreateParams(params);
    // The edit paints its own background; its window is opaque to the parent's paints.
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_TRANSPARENT);
    params.Style &= ~static_cast<DWORD>(WS_BORDER | ES_LEFT | ES_RIGHT | ES_CENTER);
    params.Style |= m_alignment == taRightJustify ? ES_RIGHT : m_alignment == taCenter ? ES_CENTER : ES_LEFT;
}

void TskSkinCustomEdit::Invalidate()
{
    if (!Parent() || !HandleAllocated())
        return;
    m_paintedByErase = false;
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
}

void TskSkinCustomEdit::RedrawFrame()
{
    if (Parent() && HandleAllocated())
        ::SendMessageW(Handle(), WM_NCPAINT, 0, 0);
}

void TskSkinCustomEdit::SetButtonHot(bool hot)
{
    if (m_editButtonHot == hot)
        return;
    m_editButtonHot = hot;
    RedrawFrame();
    Invalidate();
}

void TskSkinCustomEdit::CalcNonClientSize(TMessage& message)
{
    LoadSkinEntry();
    auto* rect = reinterpret_cast<RECT*>(message.LParam);
    if (!Skinned()) {
        rect->left += 2;
        rect->top += 2;
        rect->right -= m_buttonMode ? Height() + 2 : 2;
        rect->bottom -= 2;
    } else {
        const TRect& c = m_skin.ClientRect;
        rect->left += c.Left;
        rect->top += c.Top;
        rect->right += c.Right - RectWidth(m_skin.SkinRect);
        rect->bottom += c.Bottom - RectHeight(m_skin.SkinRect);
    }
    message.Result = 0;
}

LRESULT TskSkinCustomEdit::HitTest(TMessage& message)
{
    POINT point{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
    ::ScreenToClient(Handle(), &point);
    LoadSkinEntry();
    CalcEditRects();
    point.x += Skinned() ? m_skin.ClientRect.Left : 2;
    point.y += Skinned() ? m_skin.ClientRect.Top : 2;
    if (::PtInRect(&m_editButtonRect, point))
        return kHitEditButton;
    if (!::PtInRect(&m_editTextRect, point))
        return kHitFrame;
    return HTCLIENT;
}

void TskSkinCustomEdit::EraseBackground(TMessage& message)
{
    const HDC dc = reinterpret_cast<HDC>(message.WParam);
    PaintBackground(dc);
    DrawSideImages(dc);
    // The text goes over the background in the same context, so nothing flickers between the two.
    ::SendMessageW(Handle(), WM_PAINT, message.WParam, 0);
    m_paintedByErase = true;
    if (Focused())
        ::ShowCaret(Handle());
    message.Result = 1;
}

void TskSkinCustomEdit::PaintClient(TMessage& message)
{
    PaintTextFieldClient(Handle(), message, m_paintedByErase, true, Enabled(),
                         [&] { TskCustomEdit::WndProc(message); }, [this](HDC dc) { PaintDisabledText(dc); });
}

bool TskSkinCustomEdit::HandleSkinEditMessage(TMessage& message)
{
    const bool designing = ComponentState().Contains(csDesigning);
    if (HandleSideImageMessage(message))
        return true;
    switch (message.Msg) {
    case WM_NCCALCSIZE:
        CalcNonClientSize(message);
        return true;
    case WM_NCPAINT:
        PaintNonClient();
        message.Result = 0;
        return true;
    case WM_ERASEBKGND:
        EraseBackground(message);
        return true;
    case WM_PAINT:
        PaintClient(message);
        return true;
    case 0xB1C9:  // paint the frame for another component
        PaintFrameTo(reinterpret_cast<HDC>(message.WParam));
        message.Result = 12851;
        return true;
    case 0xBC4B:
        if (message.LParam != 16802)
            return false;
        if (message.WParam != 0) {
            const HDC dc = reinterpret_cast<HDC>(message.WParam);
            ::ExcludeClipRect(dc, m_editTextRect.left, m_editTextRect.top, m_editTextRect.right, m_editTextRect.bottom);
            PaintFrameTo(dc);
        }
        message.Result = 16802;
        return true;
    case WM_NCHITTEST:
        if (!m_buttonMode || designing)
            return false;
        message.Result = HitTest(message);
        if (message.Result == HTCLIENT)
            TskCustomEdit::WndProc(message);
        return true;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (message.WParam != static_cast<WPARAM>(kHitEditButton) || !m_buttonMode || designing)
            return false;
        m_editButtonDown = true;
        RedrawFrame();
        message.Result = 0;
        return true;
    case WM_NCLBUTTONUP:
        if (message.WParam != static_cast<WPARAM>(kHitEditButton) || !m_buttonMode || designing)
            return false;
        // The pressed flag is not consulted: a release over the button is its click.
        m_editButtonDown = false;
        RedrawFrame();
        if (!Focused() && CanFocus())
            SetFocus();
        if (OnButtonClick)
            OnButtonClick(this);
        message.Result = 0;
        return true;
    case WM_NCMOUSEMOVE:
        SetButtonHot(m_buttonMode && message.WParam == static_cast<WPARAM>(kHitEditButton));
        if (m_editButtonHot)
            return true;
        return false;
    case WM_MOUSEMOVE:
        TskCustomEdit::WndProc(message);
        SetButtonHot(false);
        return true;
    case CM_MOUSEENTER:
        TskCustomEdit::WndProc(message);
        m_mouseOver = true;
        if (!Focused() && Skinned()) {
            Font()->SetColor(m_skin.ActiveFontColor);
            RedrawFrame();
            Invalidate();
        }
        if (OnMouseEnter)
            OnMouseEnter(this);
        return true;
    case CM_MOUSELEAVE:
        TskCustomEdit::WndProc(message);
        m_mouseOver = false;
        if (!Focused() && Skinned()) {
            Font()->SetColor(m_skin.FontColor);
            RedrawFrame();
            Invalidate();
        }
        if (m_left.Hot || m_right.Hot) {
            m_left.Hot = m_right.Hot = false;
            Invalidate();
        }
        if (m_editButtonDown || m_editButtonHot) {
            m_editButtonDown = false;
            m_editButtonHot = false;
            RedrawFrame();
            Invalidate();
        }
        if (OnMouseLeave)
            OnMouseLeave(this);
        return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskCustomEdit::WndProc(message);
        RedrawFrame();
        Invalidate();
        if (Skinned() && !m_mouseOver)
            Font()->SetColor(message.Msg == WM_SETFOCUS ? m_skin.ActiveFontColor : m_skin.FontColor);
        UpdateSideImages(true);
        return true;
    case CM_ENABLEDCHANGED:
        TskCustomEdit::WndProc(message);
        Font()->SetColor(Enabled() ? EnabledFontColor(false) : DisabledFontColor());
        Invalidate();
        return true;
    case CM_FONTCHANGED:
        TskCustomEdit::WndProc(message);
        if (!m_useSkinFont && !ComponentState().Contains(csLoading)) {
            AdjustHeightToFont();
            if (!Skinned())
                RecreateWnd();
        }
        return true;
    case WM_SIZE:
        TskCustomEdit::WndProc(message);
        UpdateSideImages(true);
        RedrawFrame();
        return true;
    }
    return false;
}

void TskSkinCustomEdit::WndProc(TMessage& message)
{
    if (!HandleSkinEditMessage(message))
        TskCustomEdit::WndProc(message);
}
