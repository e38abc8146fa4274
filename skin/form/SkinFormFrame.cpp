// The skinned form's frame: its layout at the current size, the non-client sizes it asks of the
// system, and the painting of the skinned frame, the built-in frame and the client backgrounds.
#include "skin/form/SkinForm.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/FrameBorderImages.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/pixels/SkinImages.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace {

// A DC's state (its clipping above all) as it was before a frame paint.
class TSavedDCState {
public:
    explicit TSavedDCState(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~TSavedDCState() { ::RestoreDC(m_dc, m_saved); }
    TSavedDCState(const TSavedDCState&) = delete;
    TSavedDCState& operator=(const TSavedDCState&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// The window's own DC when the paint is not into a given one.
class TFrameDC {
public:
    TFrameDC(HWND window, HDC given) : m_window(given ? nullptr : window), m_dc(given ? given : ::GetWindowDC(window)) {}
    ~TFrameDC()
    {
        if (m_window && m_dc)
            ::ReleaseDC(m_window, m_dc);
    }
    TFrameDC(const TFrameDC&) = delete;
    TFrameDC& operator=(const TFrameDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

void Blit(HDC dc, int x, int y, TBitmap& bitmap)
{
    if (bitmap.Empty())
        return;
    ::BitBlt(dc, x, y, bitmap.Width(), bitmap.Height(), bitmap.Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace

// ---- layout ---------------------------------------------------------------------------------------

void TskSkinForm::TakeFormSize()
{
    if ((m_newWidth == 0 || m_newHeight == 0) && m_form->HandleAllocated()) {
        RECT window{};
        ::GetWindowRect(m_form->Handle(), &window);
        m_newWidth = window.right - window.left;
        m_newHeight = window.bottom - window.top;
    }
    if (m_newWidth == 0 || m_newHeight == 0) {
        m_newWidth = m_form->Width();
        m_newHeight = m_form->Height();
    }
}

void TskSkinForm::CalcSkinLayout()
{
    if (!m_skinned) {
        m_layout = {};
        return;
    }
    TakeFormSize();
    TBitmap* picture = m_skinData->Picture();
    m_layout = ::CalcSkinLayout(m_skinData->FormInfo(), picture->Width(), picture->Height(), m_newWidth, m_newHeight);
}

TRect TskSkinForm::MapSkinRect(const TRect& rect) const
{
    return m_skinned ? ::MapSkinRect(m_skinData->FormInfo(), m_layout, rect) : rect;
}

bool TskSkinForm::IsSkinnedNCArea() const
{
    return m_supportNCArea && m_skinned && !IsNullRect(m_skinData->FormInfo().clientrect);
}

bool TskSkinForm::IsStretchedSkin() const { return m_skinned && ::IsStretchedSkin(m_skinData->FormInfo()); }

bool TskSkinForm::GetAutoRenderingInActiveImage() const
{
    return m_skinned && m_skinData->FormInfo().autorenderinginactiveimage;
}

int TskSkinForm::GetDefCaptionHeight() const
{
    const TFormBorderStyle style = m_form->BorderStyle();
    return style == bsToolWindow || style == bsSizeToolWin ? 15 : 19;
}

int TskSkinForm::GetDefButtonSize() const
{
    const TFormBorderStyle style = m_form->BorderStyle();
    return style == bsToolWindow || style == bsSizeToolWin ? 13 : 17;
}

void TskSkinForm::WMNCCalcSize(TMessage& m)
{
    if (m_form->BorderStyle() == bsNone || !m_supportNCArea || (IsMDIChild() && m_formState == wsMaximized))
        return;
    RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0];
    if (m.WParam) {
        // The window's size to be: the layout must be ready before the first paint at it.
        m_newWidth = r.right - r.left;
        m_newHeight = r.bottom - r.top;
    }
    if (IsSkinnedNCArea()) {
        CalcSkinLayout();
        const TRect& client = m_skinData->FormInfo().clientrect;
        r.left += client.Left;
        r.top += client.Top;
        r.right += client.Right - m_layout.W0;
        r.bottom += client.Bottom - m_layout.H0;
    } else if (!m_skinned) {
        r.left += kDefaultBorder;
        r.top += GetDefCaptionHeight() + kDefaultBorder;
        r.right -= kDefaultBorder;
        r.bottom -= kDefaultBorder;
    }
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    m.Result = 0;
}

// ---- laying out and painting the frame ---------------------------------------------------------------

void TskSkinForm::LayoutSkinFrameObjects()
{
    CalcSkinLayout();
    CalcObjectRects();
}

void TskSkinForm::LayoutDefaultFrameObjects()
{
    if (m_objects.empty() && !m_skinned)
        CreateDefaultCaptionButtons();
    LayoutDefCaptionButtons();
}

void TskSkinForm::LayoutFrame()
{
    if (!m_skinnable || FrameHidden() || !m_supportNCArea || !m_form->HandleAllocated())
        return;
    if (m_skinned) {
        if (!IsSkinnedNCArea())
            return;
        TakeFormSize();
        if (m_newWidth >= GetMinWidth() && m_newHeight >= GetMinHeight())
            LayoutSkinFrameObjects();
    } else if (!(m_skinData && m_skinData->SkinChanging())) {
        TakeFormSize();
        LayoutDefaultFrameObjects();
    }
}


void TskSkinForm::PaintFrame(HDC dc)
{
    if (FrameHidden() || !m_supportNCArea || !m_form->HandleAllocated())
        return;
    if (m_skinned)
        PaintSkinFrame(dc);
    else
        PaintDefaultFrame(dc);
}

void TskSkinForm::PaintOnFrameDC(HDC given, void (TskSkinForm::*paint)(HDC))
{
    TakeFormSize();
    TFrameDC frameDC(m_form->Handle(), given);
    if (!frameDC.Get())
        return;
    TSavedDCState saved(frameDC.Get());
    (this->*paint)(frameDC.Get());
}

void TskSkinForm::PaintSkinFrame(HDC given)
{
    if (IsSkinnedNCArea())
        PaintOnFrameDC(given, &TskSkinForm::PaintSkinFrameOn);
}

void TskSkinForm::PaintSkinFrameOn(HDC dc)
{
    if (m_newWidth < GetMinWidth() || m_newHeight < GetMinHeight()) {
        PaintFrameBelowMinimum(dc);
        return;
    }
    LayoutSkinFrameObjects();
    const TskFormInfo& info = m_skinData->FormInfo();
    const bool active = IsFormActive();
    TBitmap* source = active || m_skinData->InactivePicture()->Empty() ? m_skinData->Picture() : m_skinData->InactivePicture();

    // The border images stay between paints; they are drawn from the picture again only when it or
    // the layout changed.
    if (!m_frameImages)
        m_frameImages = std::make_unique<TskFrameBorderImages>();
    const TskFormLayout& l = m_layout;
    const TskFrameBorderImages::TKey key{source, m_newWidth, m_newHeight, l.LT, l.RT, l.LB, l.RB, l.ClientRectInWindow,
                                         l.W0, l.H0};
    m_frameImages->Prepare(key, [&](TBitmap& left, TBitmap& top, TBitmap& right, TBitmap& bottom) {
        CreateSkinBorderImages(info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint,
                               info.clientrect, l.LT, l.RT, l.LB, l.RB, l.ClientRectInWindow, &left, &top, &right, &bottom,
                               source, {0, 0, l.W0, l.H0}, m_newWidth, m_newHeight, info.leftstretch, info.topstretch,
                               info.rightstretch, info.bottomstretch);
    });
    // Objects above the client area are drawn on the top image, the others on the bottom one; an
    // image that gets none goes on the window clean, uncopied.
    const TRect& client = l.ClientRectInWindow;
    auto drawn = [this](TskActiveSkinObject& object) { return IsObjectShown(&object) && object.Visible; };
    auto onTop = [&client](const TskActiveSkinObject& object) { return object.ObjectRect.Bottom <= client.Top; };
    bool objectsOnTop = false, objectsOnBottom = false;
    for (const auto& object : m_objects)
        if (drawn(*object))
            (onTop(*object) ? objectsOnTop : objectsOnBottom) = true;
    TBitmap& top = objectsOnTop ? m_frameImages->DrawableTop() : m_frameImages->Top();
    TBitmap& bottom = objectsOnBottom ? m_frameImages->DrawableBottom() : m_frameImages->Bottom();
    TBitmap &left = m_frameImages->Left(), &right = m_frameImages->Right();

    for (const auto& object : m_objects) {
        if (!drawn(*object))
            continue;
        if (onTop(*object)) {
            if (!top.Empty())
                object->Draw(top.Canvas(), false);
        } else if (!bottom.Empty()) {
            const TRect place = object->ObjectRect;
            object->ObjectRect = OffsetRect(place, 0, -client.Bottom);
            object->Draw(bottom.Canvas(), false);
            object->ObjectRect = place;
        }
    }

    if (!IsNullRect(client))
        ::ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    const int topHeight = top.Height();
    struct {
        TBitmap& image;
        int x, y;
    } pieces[] = {{top, 0, 0},
                  {left, 0, topHeight},
                  {right, m_newWidth - right.Width(), topHeight},
                  {bottom, 0, m_newHeight - bottom.Height()}};
    const bool effect = !active && info.autorenderinginactiveimage;
    for (auto& piece : pieces) {
        if (!effect) {
            Blit(dc, piece.x, piece.y, piece.image);
        } else if (!piece.image.Empty()) {
            TskEffectBmp image(piece.image.Handle());
            ApplyInactiveEffect(image, info.inactiveeffect);
            image.Draw(dc, piece.x, piece.y);
        }
    }
}

void TskSkinForm::PaintFrameBelowMinimum(HDC dc)
{
    // Too small for the skin's fixed corners: the frame is filled plainly rather than left showing
    // whatever was there before.
    RECT window{};
    ::GetWindowRect(m_form->Handle(), &window);
    const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
    RECT client{};
    ::GetClientRect(m_form->Handle(), &client);
    POINT origin{0, 0};
    ::ClientToScreen(m_form->Handle(), &origin);
    ::OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    if (!::IsRectEmpty(&client))
        ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    TOwnedBrush face(::CreateSolidBrush(ColorToRGB(static_cast<TColor>(m_skinData->SkinColors().cbtnface))));
    ::FillRect(dc, &whole, face.Get());
}

void TskSkinForm::PaintDefaultFrame(HDC given)
{
    if (m_skinData && m_skinData->SkinChanging())
        return;
    if (given && m_skinChanging)
        return;
    PaintOnFrameDC(given, &TskSkinForm::PaintDefaultFrameOn);
}

void TskSkinForm::PaintDefaultFrameOn(HDC dc)
{
    LayoutDefaultFrameObjects();

    const int captionHeight = GetDefCaptionHeight();
    TBitmap caption;
    caption.SetSize(std::max(m_newWidth - 2 * kDefaultBorder, 1), captionHeight);
    TCanvas* canvas = caption.Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({0, 0, caption.Width(), caption.Height()});
    const TRect& text = m_defCaptionRect;
    const int l = text.Left - kDefaultBorder;
    const int r = caption.Width() - text.Right;
    for (int y = 2; y <= captionHeight - 4; ++y) {
        canvas->Pen()->SetColor(y % 2 == 0 ? clBtnHighlight : clBtnShadow);
        canvas->MoveTo(l + 2, y);
        canvas->LineTo(caption.Width() - r - 6, y);
    }

    const bool active = IsFormActive();
    canvas->Font()->Assign(active ? m_defCaptionFont.get() : m_defInActiveCaptionFont.get());
    String title = m_form->Caption();
    if (IsMDIForm() && m_mdiChildMaximizedShown)
        if (TForm* child = GetMaximizedMDIChild())
            title += L" - [" + child->Caption() + L"]";
    if (OnCaptionPaint) {
        OnCaptionPaint(canvas, {l, 0, caption.Width() - r - 3, captionHeight}, active);
    } else if (!title.empty()) {
        const int available = caption.Width() - l - r;
        FitWideTextToWidth(canvas, title, available);
        const int x = l + available / 2 - (WideTextWidth(canvas, title) + 5) / 2;
        const int y = captionHeight / 2 - WideTextHeight(canvas, title) / 2;
        RECT place{x, y, x, y};
        DrawWideText(canvas, title, place, DT_CALCRECT | DT_SINGLELINE);
        RECT back = place;
        ::InflateRect(&back, 2, 2);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(back);
        canvas->Brush()->SetStyle(bsClear);
        DrawWideText(canvas, title, place, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DrawTextBiDiFlags());
    }
    for (const auto& object : m_objects) {
        if (!object->Visible)
            continue;
        const TRect place = object->ObjectRect;
        object->ObjectRect = OffsetRect(place, -kDefaultBorder, -kDefaultBorder);
        object->Draw(canvas, false);
        object->ObjectRect = place;
    }

    const TRect client = DefaultClientRect({m_newWidth, m_newHeight, captionHeight});
    ::ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    Blit(dc, kDefaultBorder, kDefaultBorder, caption);
    TCanvas frame;
    frame.SetHandle(dc);
    RECT whole{0, 0, m_newWidth, m_newHeight};
    ::Frame3D(&frame, whole, cl3DLight, cl3DDkShadow, 1);
    ::Frame3D(&frame, whole, clBtnHighlight, clBtnShadow, 1);
    ::Frame3D(&frame, whole, clBtnFace, clBtnFace, 1);
    frame.SetHandle(nullptr);
}

void TskSkinForm::LayoutDefCaptionButtons()
{
    TskDefaultFrame frame{m_newWidth, m_newHeight, GetDefCaptionHeight(), GetDefButtonSize(), GetDefButtonSize(),
                          GetDefButtonSize()};
    if (m_showIcon)
        GetSmallIconSize(frame.SysMenuWidth, frame.SysMenuHeight);
    std::vector<TskLayoutObject> layout = LayoutObjects();
    m_defCaptionRect = ::LayoutDefCaptionButtons(frame, layout);
    for (std::size_t i = 0; i < layout.size(); ++i)
        m_objects[i]->ObjectRect = layout[i].Rect;
}

TRect TskSkinForm::GetDefCaptionRect()
{
    TakeFormSize();
    LayoutDefCaptionButtons();
    return {m_defCaptionRect.Left, kDefaultBorder, m_defCaptionRect.Right, GetDefCaptionHeight() + kDefaultBorder};
}

// ---- client backgrounds --------------------------------------------------------------------------

void TskSkinForm::WMEraseBkgnd(TMessage& m)
{
    const HDC dc = reinterpret_cast<HDC>(m.WParam);
    if (!m_supportNCArea)
        PaintClientSkin(dc);
    else if (!m_skinned)
        PaintDefaultBackground(dc);
    else if (m_skinData->FormInfo().bgpictureindex == -1)
        PaintClientRectBackground(dc);
    else
        PaintBackground(dc);
    m.Result = 1;
}

void TskSkinForm::PaintDefaultBackground(HDC dc)
{
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(m_form->ClientRect());
    DrawLogoOn(canvas);
    canvas.SetHandle(nullptr);
}

void TskSkinForm::PaintClientRectBackground(HDC dc)
{
    const TRect& client = m_skinData->FormInfo().clientrect;
    if (IsNullRect(client)) {
        PaintDefaultBackground(dc);
        return;
    }
    PaintBackgroundFrom(dc, m_skinData->Picture(), client);
}

void TskSkinForm::PaintBackground(HDC dc)
{
    TBitmap* picture = m_skinData->ActivePicture(m_skinData->FormInfo().bgpictureindex);
    if (!picture || picture->Empty()) {
        PaintClientRectBackground(dc);
        return;
    }
    PaintBackgroundFrom(dc, picture, {0, 0, picture->Width(), picture->Height()});
}

void TskSkinForm::PaintBackgroundFrom(HDC dc, TBitmap* picture, const TRect& part)
{
    const TskFormInfo& info = m_skinData->FormInfo();
    PaintPictureBackground(dc, picture, part, {m_form->ClientWidth(), m_form->ClientHeight()}, info.stretcheffect,
                           info.stretchtype);
}

void TskSkinForm::PaintPictureBackground(HDC dc, TBitmap* picture, const TRect& part, TPoint size, bool stretch,
                                         TskStretchType stretchType)
{
    // The client area is stretched to: the window's size would scale the picture past the edges.
    FillWithPicturePart(dc, {0, 0, size.X, size.Y}, picture->Canvas()->Handle(), part, stretch, stretchType);
    TCanvas canvas;
    canvas.SetHandle(dc);
    DrawLogoOn(canvas);
    canvas.SetHandle(nullptr);
}

void TskSkinForm::DrawLogoOn(TCanvas& canvas)
{
    if (m_logo->Empty())
        return;
    m_logo->SetTransparent(m_logoTransparent);
    canvas.Draw((m_form->ClientWidth() - m_logo->Width()) / 2, (m_form->ClientHeight() - m_logo->Height()) / 2, m_logo.get());
}

void TskSkinForm::DrawSizeGrip(TCanvas& canvas)
{
    const TskFormInfo& info = m_skinData->FormInfo();
    const TRect& area = m_layout.SizeGripRect;
    if (info.statusbarname.empty() || IsNullRect(area))
        return;
    const int index = m_skinData->GetControlIndex(info.statusbarname);
    const auto& controls = m_skinData->Content().ControlList;
    const auto* panel = index >= 0 && index < static_cast<int>(controls.size())
                            ? dynamic_cast<const TskDataSkinPanelControl*>(controls[index].get())
                            : nullptr;
    TBitmap* picture = panel ? m_skinData->ActivePicture(panel->pictureindex) : nullptr;
    if (!picture || IsNullRect(panel->gripperrect))
        return;
    const TRect& source = panel->gripperrect;
    TBitmap grip;
    grip.SetSize(RectWidth(source), RectHeight(source));
    grip.Canvas()->CopyRect({0, 0, RectWidth(source), RectHeight(source)}, picture->Canvas(), ToRECT(source));
    if (panel->grippertransparent) {
        grip.SetTransparentColor(static_cast<TColor>(panel->grippertransparentcolor));
        grip.SetTransparent(true);
    }
    canvas.Draw(area.Left, area.Top, &grip);
}

void TskSkinForm::PaintClientSkin(HDC dc)
{
    TCanvas canvas;
    canvas.SetHandle(dc);
    if (!m_skinned) {
        canvas.Pen()->SetColor(clBlack);
        canvas.Brush()->SetColor(clBtnFace);
        canvas.Rectangle(m_form->ClientRect());
        canvas.SetHandle(nullptr);
        return;
    }
    TakeFormSize();
    const TskFormInfo& info = m_skinData->FormInfo();
    TBitmap* picture = m_skinData->Picture();
    TBitmap image;
    const bool anyCorner = info.lefttoppoint != TPoint{} || info.righttoppoint != TPoint{} ||
                           info.leftbottompoint != TPoint{} || info.rightbottompoint != TPoint{};
    if (m_rolledUp && !m_skinData->RollUpPicture()->Empty()) {
        TBitmap* rollUp = m_skinData->RollUpPicture();
        if (info.rollupleftpoint.X < info.rolluprightpoint.X)
            CreateHSkinImage(info.rollupleftpoint.X, rollUp->Width() - info.rolluprightpoint.X, &image, rollUp,
                             {0, 0, rollUp->Width(), rollUp->Height()}, m_newWidth, rollUp->Height(), info.stretcheffect);
        else
            image.Assign(rollUp);
    } else if (anyCorner) {
        CalcSkinLayout();
        const TskFormLayout& l = m_layout;
        CreateSkinImage(info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint, info.clientrect,
                        l.LT, l.RT, l.LB, l.RB, l.ClientRectInWindow, &image, picture, {0, 0, l.W0, l.H0}, m_newWidth,
                        m_newHeight, true, info.leftstretch, info.topstretch, info.rightstretch, info.bottomstretch,
                        info.stretcheffect, info.stretchtype);
    } else {
        image.Assign(picture);
    }
    for (const auto& object : m_objects)
        if (IsObjectShown(object.get()) && object->Visible)
            object->Draw(image.Canvas(), false);
    if (m_formState == wsNormal)
        DrawSizeGrip(*image.Canvas());
    Blit(dc, 0, 0, image);
    canvas.SetHandle(nullptr);
}
