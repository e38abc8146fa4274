#include "skin/controls/SkinHint.h"

#include "skin/controls/SkinTextFont.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/PlatformFlags.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinFileContents.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/forms/Screen.h"

#include <algorithm>

namespace {

constexpr unsigned kFadeStepInterval = 10;  // each step of the fade-in waits longer than 3 ms

// The description every skin has; a window with no skin in use reads its defaults.
const TskDataSkinHintWindow& NoHintSkin()
{
    static const TskDataSkinHintWindow none;
    return none;
}

bool ValidImage(TCustomImageList* list, int index)
{
    return list && index >= 0 && index < list->Count();
}

// A canvas to measure text on before the window paints: a 1 x 1 bitmap's.
class TMeasuringCanvas {
public:
    TMeasuringCanvas()
    {
        m_bitmap.SetWidth(1);
        m_bitmap.SetHeight(1);
    }
    TCanvas* Canvas() { return m_bitmap.Canvas(); }

private:
    TBitmap m_bitmap;
};

// Left-aligned lines, broken only at the line-break characters.
void DrawHintText(TCanvas* canvas, RECT r, const String& text)
{
    String copy = text;
    canvas->TextRect(r, copy, TTextFormat{});
}

RECT ToRect(const TRect& r)
{
    return {r.Left, r.Top, r.Right, r.Bottom};
}

}  // namespace

TskSkinHintWindow::TskSkinHintWindow(TComponent* owner)
    : THintWindow(owner), m_screenImage(std::make_unique<TBitmap>())
{
}

TskSkinHintWindow::~TskSkinHintWindow() = default;

TskSkinHint* TskSkinHintWindow::FindActiveSkinHint()
{
    TForm* mainForm = Application->MainForm();
    if (!mainForm)
        return nullptr;
    for (int i = 0; i < mainForm->ComponentCount(); ++i) {
        auto* hint = dynamic_cast<TskSkinHint*>(mainForm->Components(i));
        if (hint && hint->Active())
            return hint;
    }
    return nullptr;
}

void TskSkinHintWindow::ForgetServing(TskSkinHint* hint)
{
    if (m_serving != hint)
        return;
    m_serving = nullptr;
    m_skinInUse = nullptr;
    m_extended = false;
    if (HandleAllocated())
        ::ShowWindow(Handle(), SW_HIDE);
    SetVisible(false);
}

void TskSkinHintWindow::CreateParams(TCreateParams& params)
{
    THintWindow::CreateParams(params);
    params.Style &= ~WS_BORDER;
    if (IsWindowsXPOrLater())
        params.WindowClass.style |= CS_DROPSHADOW;
}

void TskSkinHintWindow::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCPAINT:
        message.Result = 0;
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case WM_WINDOWPOSCHANGED:
        if (reinterpret_cast<const WINDOWPOS*>(message.LParam)->flags & SWP_HIDEWINDOW)
            StopFade();
        break;
    case WM_NCDESTROY:
        StopFade();
        // A new window starts with no region and no layered style.
        m_region = nullptr;
        m_lastAlphaBlend = false;
        m_lastAlphaValue = 0;
        break;
    default:
        break;
    }
    THintWindow::WndProc(message);
}

// --- The skin -------------------------------------------------------------------------------------------

const TskDataSkinHintWindow& TskSkinHintWindow::HintSkin() const
{
    const TskDataSkinHintWindow* description = m_skinInUse ? m_skinInUse->Content().HintWindow.get() : nullptr;
    return description ? *description : NoHintSkin();
}

TBitmap* TskSkinHintWindow::HintPicture() const
{
    return m_skinInUse ? m_skinInUse->ActivePicture(HintSkin().windowpictureindex) : nullptr;
}

TskHintSkinFrame TskSkinHintWindow::SkinFrame() const
{
    const TskDataSkinHintWindow& skin = HintSkin();
    TBitmap* picture = HintPicture();
    return {picture ? picture->Width() : 0, picture ? picture->Height() : 0, skin.clientrect, skin.lefttoppoint,
            skin.righttoppoint, skin.leftbottompoint, skin.rightbottompoint};
}

void TskSkinHintWindow::SelectHintFont(TCanvas* canvas) const
{
    SelectSkinTextFont(canvas, HintSkin(), m_skinInUse && m_serving->UseSkinFont(), m_serving->DefaultFont(),
                       m_serving->SkinData());
}

SIZE TskSkinHintWindow::MeasureText(TCanvas* canvas, const String& text) const
{
    // A zero rectangle: lines break only at the line-break characters.
    RECT r{0, 0, 0, 0};
    String copy = text;
    canvas->TextRect(r, copy, TTextFormat{tfCalcRect});
    return {r.right - r.left, r.bottom - r.top};
}

// --- Sizing ---------------------------------------------------------------------------------------------

SIZE TskSkinHintWindow::FitToSkin(SIZE size, int extraWidth)
{
    m_fit = FitHintToSkin(size.cx, size.cy, SkinFrame(), extraWidth);
    return {m_fit.Width, m_fit.Height};
}

SIZE TskSkinHintWindow::CalcHintSize()
{
    TMeasuringCanvas measure;
    SelectHintFont(measure.Canvas());
    const SIZE text = MeasureText(measure.Canvas(), Caption());
    if (!m_skinInUse)
        return {text.cx + 4, text.cy + 4};
    return FitToSkin(text, 5);
}

SIZE TskSkinHintWindow::CalcExtendedHintSize()
{
    TMeasuringCanvas measure;
    SelectHintFont(measure.Canvas());
    SIZE size = MeasureText(measure.Canvas(), Caption());
    int titleHeight = 0;
    if (!m_serving->ExtraTitle().empty()) {
        const SIZE title = MeasureText(measure.Canvas(), m_serving->ExtraTitle());
        size.cy += title.cy + 10;
        size.cx = std::max(size.cx, title.cx);
        titleHeight = title.cy;
    }
    TCustomImageList* images = m_serving->ExtraImageList();
    if (ValidImage(images, m_serving->ExtraImageIndex())) {
        size.cx += images->Width() + 10;
        size.cy = std::max<LONG>(size.cy, images->Height() + titleHeight + 5);
    }
    if (!m_skinInUse)
        return {size.cx + 4, size.cy + 4};
    size.cx += 10;
    return FitToSkin(size, 0);
}

TRect TskSkinHintWindow::PlacementLimits() const
{
    HWND monitorOf = nullptr;
    if (TForm* active = Screen->ActiveCustomForm(); active && active->HandleAllocated())
        monitorOf = active->Handle();
    else if (TForm* mainForm = Application->MainForm(); mainForm && mainForm->Visible() && mainForm->HandleAllocated())
        monitorOf = mainForm->Handle();
    if (!monitorOf)
        return {0, 0, Screen->Width(), Screen->Height()};
    RECT area{};
    GetMonitorWorkArea(monitorOf, true, area);
    return {area.left, area.top, area.right, area.bottom};
}

// --- Showing --------------------------------------------------------------------------------------------

void TskSkinHintWindow::ActivateHint(RECT rect, const String& hint)
{
    m_serving = FindActiveSkinHint();
    if (!m_serving || !m_serving->Active())
        return;
    TskSkinData* data = m_serving->SkinData();
    m_skinInUse = data && !data->Empty() && data->Content().HintWindow &&
                          data->Content().HintWindow->windowpictureindex != -1
                      ? data
                      : nullptr;
    if (m_skinInUse && !HintPicture())
        m_skinInUse = nullptr;  // an index that names no picture: the plain look

    SetCaption(ExpandLineSeparators(hint, m_serving->LineSeparator()));
    m_extended = !m_serving->ExtraTitle().empty() || m_serving->ExtraImageList();
    const SIZE size = m_extended ? CalcExtendedHintSize() : CalcHintSize();
    const TRect placed = PlaceHint({rect.left, rect.top}, size.cx, size.cy, PlacementLimits());
    SetBounds(placed.Left, placed.Top, size.cx, size.cy);

    ApplyTranslucency();
    if (m_serving->AlphaBlend() && !m_serving->AlphaBlendSupport()) {
        m_screenImage->SetWidth(size.cx);
        m_screenImage->SetHeight(size.cy);
        GetScreenImage(placed.Left, placed.Top, m_screenImage.get());
    }
    UpdateHintRegion();
    ::SetWindowPos(Handle(), HWND_TOPMOST, placed.Left, placed.Top, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    SetVisible(true);
    Repaint();
    FadeIn();
}

void TskSkinHintWindow::ApplyTranslucency()
{
    const bool support = m_serving->AlphaBlendSupport();
    const bool blend = m_serving->AlphaBlend();
    const bool animate = m_serving->AlphaBlendAnimation();
    const BYTE value = m_serving->AlphaBlendValue();
    if (blend != m_lastAlphaBlend && support) {
        const LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
        if (m_lastAlphaBlend) {
            ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, style & ~WS_EX_LAYERED);
        } else {
            ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, style | WS_EX_LAYERED);
            if (!animate)
                SetLayeredAlpha(Handle(), value);
        }
        m_lastAlphaBlend = blend;
    }
    if (support && blend && animate)
        SetLayeredAlpha(Handle(), 0);
    if (value != m_lastAlphaValue && support && blend) {
        if (!animate)
            SetLayeredAlpha(Handle(), value);
        m_lastAlphaValue = value;
    }
}

void TskSkinHintWindow::UpdateHintRegion()
{
    TBitmap* mask = m_skinInUse ? m_skinInUse->ActivePicture(HintSkin().maskpictureindex) : nullptr;
    if (mask) {
        const TskDataSkinHintWindow& skin = HintSkin();
        HRGN region = nullptr;
        CreateSkinRegion(region, skin.lefttoppoint, skin.righttoppoint, skin.leftbottompoint, skin.rightbottompoint,
                         skin.clientrect, m_fit.LeftTop, m_fit.RightTop, m_fit.LeftBottom, m_fit.RightBottom,
                         m_fit.ClientRect, mask, Width(), Height());
        // The window system owns the region from here on and frees the one it replaces.
        ::SetWindowRgn(Handle(), region, FALSE);
        m_region = region;
    } else if (m_region) {
        ::SetWindowRgn(Handle(), nullptr, FALSE);
        m_region = nullptr;
    }
}

void TskSkinHintWindow::FadeIn()
{
    StopFade();
    if (!m_serving->AlphaBlendSupport() || !m_serving->AlphaBlend() || !m_serving->AlphaBlendAnimation())
        return;
    m_fadeSteps = FadeInAlphaSteps(m_serving->AlphaBlendValue());
    m_fadeStep = 0;
    // Stepped by a timer, so that the GUI thread goes on with its messages while the hint appears.
    if (!m_fadeSteps.empty())
        m_fadeTimer.Start(kFadeStepInterval, TNotifyEvent(this, &TskSkinHintWindow::FadeStep));
}

void TskSkinHintWindow::FadeStep(TObject*)
{
    if (!HandleAllocated() || !::IsWindowVisible(Handle()) || m_fadeStep >= m_fadeSteps.size()) {
        StopFade();
        return;
    }
    Repaint();
    SetLayeredAlpha(Handle(), static_cast<BYTE>(m_fadeSteps[m_fadeStep++]));
    if (m_fadeStep == m_fadeSteps.size())
        StopFade();
}

void TskSkinHintWindow::StopFade()
{
    m_fadeTimer.Stop();
    m_fadeSteps.clear();
    m_fadeStep = 0;
}

// --- Painting -------------------------------------------------------------------------------------------

void TskSkinHintWindow::Paint()
{
    if (!m_serving || (!m_extended && (Width() <= 0 || Height() <= 0)))
        return;
    TBitmap buffer;
    buffer.SetWidth(Width());
    buffer.SetHeight(Height());
    PaintBackground(buffer);
    TCanvas* canvas = buffer.Canvas();
    canvas->Brush()->SetStyle(bsClear);
    SelectHintFont(canvas);
    canvas->Font()->SetColor(m_skinInUse ? static_cast<TColor>(HintSkin().fontcolor) : clInfoText);
    if (m_extended)
        PaintExtendedHint(canvas);
    else
        PaintPlainHint(canvas);
    if (m_serving->AlphaBlend() && !m_serving->AlphaBlendSupport())
        BlendWithScreen(buffer);
    Canvas()->Draw(0, 0, &buffer);
}

void TskSkinHintWindow::PaintBackground(TBitmap& buffer)
{
    TBitmap* picture = HintPicture();
    if (m_skinInUse && picture) {
        const TskDataSkinHintWindow& skin = HintSkin();
        CreateSkinWindowImage(skin.lefttoppoint, skin.righttoppoint, skin.leftbottompoint, skin.rightbottompoint,
                              skin.clientrect, m_fit.LeftTop, m_fit.RightTop, m_fit.LeftBottom, m_fit.RightBottom,
                              m_fit.ClientRect, &buffer, picture, {0, 0, picture->Width(), picture->Height()}, Width(),
                              Height(), true, skin.leftstretch, skin.topstretch, skin.rightstretch, skin.bottomstretch,
                              skin.stretcheffect, skin.stretchtype);
        return;
    }
    TCanvas* canvas = buffer.Canvas();
    const RECT all{0, 0, Width(), Height()};
    canvas->Brush()->SetColor(clInfoBk);
    canvas->FillRect(all);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(all);
}

void TskSkinHintWindow::PaintPlainHint(TCanvas* canvas)
{
    String text = Caption();
    if (!m_skinInUse) {
        RECT r{2, 2, Width() - 2, Height() - 2};
        DrawHintText(canvas, r, text);
        return;
    }
    const SIZE size = MeasureText(canvas, text);
    const TRect& client = m_fit.ClientRect;
    const int x = client.Left + (client.Right - client.Left) / 2 - size.cx / 2;
    const int y = client.Top + (client.Bottom - client.Top) / 2 - size.cy / 2;
    RECT r{x, y, x + size.cx, y + size.cy};
    DrawHintText(canvas, r, text);
}

void TskSkinHintWindow::PaintExtendedHint(TCanvas* canvas)
{
    const TRect area = m_skinInUse ? m_fit.ClientRect : TRect{2, 2, Width() - 2, Height() - 2};
    const int areaHeight = area.Bottom - area.Top;
    int titleHeight = 0;
    const String& title = m_serving->ExtraTitle();
    if (!title.empty()) {
        canvas->Font()->SetStyle(TFontStyles{fsBold});
        const SIZE size = MeasureText(canvas, title);
        RECT r{area.Left + 5, area.Top, area.Left + 5 + size.cx, area.Top + size.cy};
        if (!m_skinInUse)
            r = {2, 2, 2 + size.cx, 2 + size.cy};
        DrawHintText(canvas, r, title);
        canvas->Font()->SetStyle(TFontStyles{});
        titleHeight = size.cy + 5;
    }
    int textLeft = 0;
    TCustomImageList* images = m_serving->ExtraImageList();
    const int index = m_serving->ExtraImageIndex();
    if (ValidImage(images, index)) {
        int x = 0, y = 0;
        if (m_skinInUse) {
            x = area.Left + 5;
            y = titleHeight > 0 ? area.Top + titleHeight : area.Top + areaHeight / 2 - images->Height() / 2;
        } else {
            x = 2;
            y = titleHeight > 0 ? titleHeight : 2 + areaHeight / 2 - images->Height() / 2;
        }
        images->Draw(canvas, x, y, index, true);
        textLeft = x + images->Width() + 5;
    }
    String text = Caption();
    if (!m_skinInUse) {
        RECT r = ToRect(area);
        r.top += titleHeight;
        r.left += textLeft;
        DrawHintText(canvas, r, text);
        return;
    }
    const SIZE size = MeasureText(canvas, text);
    const int x = textLeft > 0 ? textLeft : area.Left + 5;
    const int y = titleHeight > 0 ? area.Top + titleHeight : area.Top + areaHeight / 2 - size.cy / 2;
    RECT r{x, y, x + size.cx, y + size.cy};
    DrawHintText(canvas, r, text);
}

void TskSkinHintWindow::BlendWithScreen(TBitmap& buffer)
{
    TskEffectBmp hint(buffer.Handle());
    TskEffectBmp screen(m_screenImage->Handle());
    hint.Morph(&screen, 1.0L - static_cast<long double>(m_serving->AlphaBlendValue()) / 255.0L);
    hint.Draw(buffer.Canvas()->Handle(), 0, 0);
}
