#include "skin/form/FormLayerBorder.h"

#include "skin/form/LayerManager.h"
#include "skin/pixels/SkBitmap.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"

namespace {

constexpr TskLayerSide kSides[] = {sklTop, sklBottom, sklLeft, sklRight};  // the order they get their pictures

TskBitmap* StripSource(TskBitmap* active, TskBitmap* inactive, bool isActive)
{
    return isActive || !inactive ? active : inactive;
}

// A picture of the skin's list with its mask as alpha; nullptr when the skin lacks either.
std::unique_ptr<TskBitmap> AlphaPicture(TskSkinData* data, int pictureIndex, int maskIndex)
{
    TBitmap* picture = data->ActivePicture(pictureIndex);
    if (!picture || picture->Empty())
        return nullptr;
    auto result = std::make_unique<TskBitmap>();
    result->Assign(picture);
    // A frame without a mask is drawn opaque rather than refused.
    if (TBitmap* mask = data->ActivePicture(maskIndex); mask && !mask->Empty()) {
        TskBitmap maskCopy;
        maskCopy.Assign(mask);
        if (maskCopy.Width() == result->Width() && maskCopy.Height() == result->Height())
            AlphaFromMask(result.get(), &maskCopy);
    } else {
        result->SetAlpha(255);
    }
    result->CheckAlpha();
    return result;
}

RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

// ---- the windows --------------------------------------------------------------------------------------

TskFormLayerWindow::TskFormLayerWindow(TskFormLayerBorder* border, TskSkinForm* skinForm, TskLayerSide kind)
    : TForm(nullptr), m_border(border), m_skinForm(skinForm), m_kind(kind)
{
    SetBorderStyle(bsNone);
    SetFormStyle(skinForm->Form()->FormStyle() == fsStayOnTop ? fsStayOnTop : fsNormal);
}

void TskFormLayerWindow::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.Style = WS_POPUP;
    params.WndParent = nullptr;
    params.ExStyle |= WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    // Without a grip the border lets every click through to what lies under it.
    const TskDataSkinLayerFrame* frame = m_border->LayerFrame();
    if (!frame || RectWidth(frame->borderrect) <= 0 || RectHeight(frame->borderrect) <= 0)
        params.ExStyle |= WS_EX_TRANSPARENT;
}

bool TskFormLayerWindow::CanResizeForm() const
{
    const TBorderStyle style = m_skinForm->Form()->BorderStyle();
    const bool sizeable = m_skinForm->Sizeable() || style == bsSizeable || style == bsSizeToolWin;
    return sizeable && !m_skinForm->RolledUp() && m_skinForm->FormState() == wsNormal;
}

POINT TskFormLayerWindow::CursorPoint() const { return m_skinForm->CursorPos(); }

int TskFormLayerWindow::GetHitZone() const
{
    const POINT p = CursorPoint();
    const RECT f = m_skinForm->Form()->BoundsRect();
    return LayerHitZone(m_kind, {p.x, p.y}, {f.left, f.top, f.right, f.bottom}, m_border->Extents());
}

void TskFormLayerWindow::Dispatch(TMessage& message)
{
    if (message.Msg != WM_MOUSEACTIVATE) {
        TForm::Dispatch(message);
        return;
    }
    message.Result = MA_NOACTIVATE;
    const TskDataSkinLayerFrame* frame = m_border->LayerFrame();
    if (frame && frame->hittestenable) {
        m_zone = GetHitZone();
        if (m_zone != 0 && !m_skinForm->IsFormActive())
            m_skinForm->Form()->Show();
    }
}

void TskFormLayerWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseDown(button, shift, x, y);
    const TskDataSkinLayerFrame* frame = m_border->LayerFrame();
    if (!frame || !frame->hittestenable || !CanResizeForm())
        return;
    m_skipMoves = false;
    m_zone = GetHitZone();
    m_resizing = m_zone != 0;
    m_previous = m_current = CursorPoint();
}

void TskFormLayerWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TForm::MouseUp(button, shift, x, y);
    m_skinForm->SetSizedThroughFrame(false);
    const TskDataSkinLayerFrame* frame = m_border->LayerFrame();
    if (frame && frame->hittestenable && CanResizeForm()) {
        m_resizing = false;
        m_skipMoves = false;
    }
}

void TskFormLayerWindow::MouseMove(TShiftState shift, int x, int y)
{
    if (m_skipMoves) {
        // A move the resize's own message loop delivered: it must not resize again.
        m_skipMoves = false;
        m_previous = m_current;
        return;
    }
    TForm::MouseMove(shift, x, y);
    const TskDataSkinLayerFrame* frame = m_border->LayerFrame();
    if (!frame || !frame->hittestenable)
        return;
    if (!CanResizeForm()) {
        if (Cursor() != crDefault)
            SetCursor(crDefault);
        return;
    }
    m_current = CursorPoint();
    const int dx = m_current.x - m_previous.x, dy = m_current.y - m_previous.y;
    if (!m_resizing) {
        m_skinForm->SetSizedThroughFrame(false);
        m_zone = GetHitZone();
        static constexpr TCursor kZoneCursors[] = {crDefault,  crSizeWE,   crSizeNS,   crSizeWE,  crSizeNS,
                                                   crSizeNWSE, crSizeNESW, crSizeNESW, crSizeNWSE};
        SetCursor(kZoneCursors[m_zone]);
    } else if (!ResizeBy(dx, dy)) {
        return;
    }
    m_previous = m_current;
}

bool TskFormLayerWindow::ResizeBy(int dx, int dy)
{
    m_skinForm->SetSizedThroughFrame(true);
    TForm* form = m_skinForm->Form();
    const RECT f = form->BoundsRect();
    const TskSizeRange range{m_skinForm->GetMinWidth(), m_skinForm->GetMinHeight(), m_skinForm->GetMaxWidth(),
                             m_skinForm->GetMaxHeight()};
    const auto bounds = LayerResize(m_zone, {f.left, f.top, f.right, f.bottom}, dx, dy, range);
    if (!bounds)
        return true;
    form->SetBounds(bounds->Left, bounds->Top, RectWidth(*bounds), RectHeight(*bounds));
    m_previous = m_current;
    m_skipMoves = true;
    const std::weak_ptr<const bool> alive = m_life;
    if (Application)
        Application->ProcessMessages();
    if (alive.expired())
        return false;
    m_skipMoves = false;
    return true;
}

// ---- the border ----------------------------------------------------------------------------------------

TskFormLayerBorder::TskFormLayerBorder(TskSkinForm* skinForm) : TComponent(nullptr), m_skinForm(skinForm) {}

TskFormLayerBorder::~TskFormLayerBorder()
{
    // A window that goes may pass the activation on, and what reaches us then finds nothing to place.
    m_shown = false;
    for (auto& window : m_windows)
        window.reset();
}

TskLayerFrameShape TskFormLayerBorder::Shape() const
{
    TskLayerFrameShape shape;
    if (m_activePicture) {
        shape.PictureWidth = m_activePicture->Width();
        shape.PictureHeight = m_activePicture->Height();
    }
    if (m_frame) {
        shape.LT = m_frame->lefttoppoint;
        shape.RT = m_frame->righttoppoint;
        shape.LB = m_frame->leftbottompoint;
        shape.RB = m_frame->rightbottompoint;
        shape.ClientRect = m_frame->clientrect;
        shape.BorderRect = m_frame->borderrect;
    }
    return shape;
}

TRect TskFormLayerBorder::FormBounds() const
{
    const RECT r = m_form ? m_form->BoundsRect() : RECT{};
    return {r.left, r.top, r.right, r.bottom};
}

void TskFormLayerBorder::SetSkin(TskSkinData* data, TForm* form)
{
    m_form = form;
    m_skinData = data;
    m_frame = nullptr;
    m_activePicture.reset();
    m_inactivePicture.reset();
    m_extents = {};
    if (!data || data->Empty() || data->Content().LayerFrame->pictureindex == -1)
        return;
    TskDataSkinLayerFrame* frame = data->Content().LayerFrame.get();
    m_activePicture = AlphaPicture(data, frame->pictureindex, frame->maskpictureindex);
    if (!m_activePicture)
        return;  // an index beyond the picture list: no frame rather than a broken one
    m_frame = frame;
    m_activeAlpha = frame->alphablendvalue;
    m_inactiveAlpha = frame->inactivealphablendvalue;
    if (frame->inactivepictureindex != -1)
        m_inactivePicture = AlphaPicture(data, frame->inactivepictureindex, frame->inactivemaskpictureindex);
    m_extents = LayerGripExtents(Shape());
}

bool TskFormLayerBorder::StripEmpty(TskLayerSide side) const
{
    TskBitmap* strip = Strip(side);
    return !strip || strip->Empty() || strip->Width() <= 0 || strip->Height() <= 0;
}

void TskFormLayerBorder::BuildStrips(int width, int height)
{
    TskBitmap* s = StripSource(m_activePicture.get(), m_inactivePicture.get(), m_active);
    const TskLayerFrameShape shape = Shape();
    const TskLayerStrips strips = LayerStrips(shape, {0, 0, width, height});
    const int sw = s->Width(), sh = s->Height();
    const TPoint lt = shape.LT, rt = shape.RT, lb = shape.LB, rb = shape.RB;
    const TRect cr = shape.ClientRect;
    for (auto& strip : m_strips)
        strip = std::make_unique<TskBitmap>();

    auto copy = [&](TskBitmap* target, const TRect& dest, const TRect& source) {
        if (RectWidth(dest) <= 0 || RectHeight(dest) <= 0 || RectWidth(source) <= 0 || RectHeight(source) <= 0)
            return;
        s->StretchTo(target, ToRECT(dest), ToRECT(source));
    };
    const int th = strips.TopHeight, bh = strips.BottomHeight;
    if (width > 0 && th > 0) {
        TskBitmap* top = m_strips[sklTop].get();
        top->SetSize(width, th);
        copy(top, {0, 0, lt.X, th}, {0, 0, lt.X, th});
        copy(top, {width - (sw - rt.X), 0, width, th}, {rt.X, 0, sw, th});
        copy(top, {lt.X, 0, width - (sw - rt.X), th}, {lt.X, 0, rt.X, th});
    }
    if (width > 0 && bh > 0) {
        TskBitmap* bottom = m_strips[sklBottom].get();
        bottom->SetSize(width, bh);
        const int y0 = sh - bh;
        copy(bottom, {0, 0, lb.X, bh}, {0, y0, lb.X, sh});
        copy(bottom, {width - (sw - rb.X), 0, width, bh}, {rb.X, y0, sw, sh});
        copy(bottom, {lb.X, 0, width - (sw - rb.X), bh}, {lb.X, y0, rb.X, sh});
    }
    const int lh = strips.SideHeight;
    const int segment = sh - bh - th;
    auto tile = [&](TskBitmap* target, int stripWidth, int sourceLeft) {
        if (lh <= 0 || stripWidth <= 0)
            return;
        target->SetSize(stripWidth, lh);
        if (segment <= 0)
            return;  // the top and bottom strips take the whole picture: nothing to tile
        for (int y = 0; y < lh; y += segment) {
            const int rows = std::min(segment, lh - y);
            copy(target, {0, y, stripWidth, y + rows}, {sourceLeft, th, sourceLeft + stripWidth, th + rows});
        }
    };
    tile(m_strips[sklLeft].get(), strips.LeftWidth, 0);
    tile(m_strips[sklRight].get(), strips.RightWidth, cr.Right);
    for (auto& strip : m_strips)
        if (!strip->Empty())
            strip->CheckAlpha();
}

void TskFormLayerBorder::PlaceWindows(const TRect& layer, bool show)
{
    const TskLayerStrips strips = LayerStrips(Shape(), layer);
    const TPoint places[4] = {strips.Left, strips.Top, strips.Right, strips.Bottom};
    const BYTE alpha = static_cast<BYTE>(std::clamp(CurrentAlpha(), 0, 255));
    for (TskLayerSide side : kSides) {
        TskFormLayerWindow* window = m_windows[side].get();
        if (!window)
            continue;
        TskBitmap* strip = Strip(side);
        // The window's place first: the layered update draws the strip where the window is.
        window->SetBounds(places[side].X, places[side].Y, strip->Width(), strip->Height());
        UpdateLayeredFromBitmap(strip, alpha, window);
    }
    for (TskLayerSide side : kSides)
        if (TskFormLayerWindow* window = m_windows[side].get())
            ::SetWindowPos(window->Handle(), HWND_TOP, places[side].X, places[side].Y, 0, 0,
                           (show ? SWP_SHOWWINDOW : 0) | SWP_NOACTIVATE | SWP_NOSIZE);
}

void TskFormLayerBorder::ShowAt(const TRect& layer)
{
    m_layer = layer;
    m_shown = true;
    BuildStrips(RectWidth(layer), RectHeight(layer));
    for (auto& window : m_windows)
        window.reset();
    for (TskLayerSide side : kSides) {
        const bool across = side == sklTop || side == sklBottom;
        TskBitmap* strip = Strip(side);
        if (strip->Empty() || (across ? strip->Width() : strip->Height()) <= 0)
            continue;
        m_windows[side] = std::make_unique<TskFormLayerWindow>(this, m_skinForm, side);
        m_windows[side]->HandleNeeded();
    }
    PlaceWindows(layer, true);
}

void TskFormLayerBorder::UpdateAt(const TRect& layer)
{
    if (!m_frame || !m_shown)
        return;
    m_layer = layer;
    BuildStrips(RectWidth(layer), RectHeight(layer));
    PlaceWindows(layer, false);
}

void TskFormLayerBorder::Show()
{
    if (!m_frame)
        return;
    ShowAt(LayerBounds(Shape(), FormBounds()));
}

void TskFormLayerBorder::Hide()
{
    for (auto& window : m_windows)
        window.reset();
    for (auto& strip : m_strips)
        strip.reset();
    m_shown = false;
}

void TskFormLayerBorder::Update() { UpdateAt(LayerBounds(Shape(), FormBounds())); }

void TskFormLayerBorder::UpdateForBounds(int left, int top, int width, int height)
{
    UpdateAt(LayerBounds(Shape(), {left, top, left + width, top + height}));
}

void TskFormLayerBorder::MoveTo(int left, int top)
{
    if (!m_frame || !m_shown || !m_form)
        return;
    const TRect layer = LayerBounds(Shape(), {left, top, left + m_form->Width(), top + m_form->Height()});
    m_layer = layer;
    const TskLayerStrips strips = LayerStrips(Shape(), layer);
    const TPoint places[4] = {strips.Left, strips.Top, strips.Right, strips.Bottom};
    for (TskLayerSide side : kSides)
        if (TskFormLayerWindow* window = m_windows[side].get())
            window->SetBounds(places[side].X, places[side].Y, window->Width(), window->Height());
}

void TskFormLayerBorder::SetActive(bool active, bool refresh)
{
    m_active = active;
    if (m_shown && refresh)
        Refresh();
}

void TskFormLayerBorder::SetAlphaScale(int value, bool refresh)
{
    if (!m_frame)
        return;
    m_activeAlpha = ScaleLayerAlpha(m_frame->alphablendvalue, value);
    m_inactiveAlpha = ScaleLayerAlpha(m_frame->inactivealphablendvalue, value);
    if (refresh)
        ApplyAlpha();
}

void TskFormLayerBorder::ApplyAlpha()
{
    if (!m_frame || !m_shown)
        return;
    const BYTE alpha = static_cast<BYTE>(std::clamp(CurrentAlpha(), 0, 255));
    for (TskLayerSide side : kSides)
        if (TskFormLayerWindow* window = m_windows[side].get(); window && !StripEmpty(side))
            UpdateLayeredFromBitmap(Strip(side), alpha, window);
}

void TskFormLayerBorder::Refresh()
{
    if (!m_frame || !m_shown)
        return;
    ApplyAlpha();
    PlaceWindows(LayerBounds(Shape(), FormBounds()), true);
}
