#include "toolkit/controls/Image.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Icon.h"
#include "toolkit/graphics/Picture.h"

namespace {

void PublishImage(TPublisher<TImage>& p)
{
    PublishControlGroups(p, {pgAlign, pgAnchors, pgEnabled, pgVisible, pgHints, pgClickEvents, pgMouseEvents,
                             pgMouseEnterLeave, pgPopupMenu});
    p.Property(L"AutoSize", L"Boolean", &TImage::AutoSize, &TImage::SetAutoSize)
        .Property(L"Center", L"Boolean", &TImage::Center, &TImage::SetCenter)
        .Property(L"Picture", L"TPicture", &TImage::Picture, &TImage::SetPicture)
        .Property(L"Proportional", L"Boolean", &TImage::Proportional, &TImage::SetProportional)
        .Property(L"Stretch", L"Boolean", &TImage::Stretch, &TImage::SetStretch)
        .Property(L"Transparent", L"Boolean", &TImage::Transparent, &TImage::SetTransparent);
}

}  // namespace

TImage::TImage(TComponent* owner) : TGraphicControl(owner), m_picture(std::make_unique<TPicture>())
{
    PublishProperties<TImage, TGraphicControl>(&PublishImage);
    SetControlStyle(ControlStyle() | csReplicatable);
    m_picture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    SetBounds(Left(), Top(), 105, 105);
}

TImage::~TImage()
{
    BeginDestroy();
    m_picture->OnChange = nullptr;
}

void TImage::SetPicture(TPicture* picture)
{
    m_picture->Assign(picture);
}

TCanvas* TImage::Canvas()
{
    if (!m_picture->Graphic())
        m_picture->Bitmap()->SetSize(Width(), Height());
    auto* bitmap = dynamic_cast<TBitmap*>(m_picture->Graphic());
    if (!bitmap)
        throw EInvalidOperation(L"Can only modify an image if it contains a bitmap");
    return bitmap->Canvas();
}

void TImage::SetStretch(bool stretch)
{
    if (stretch != m_stretch) {
        m_stretch = stretch;
        PictureChanged(this);
    }
}

void TImage::SetCenter(bool center)
{
    if (center != m_center) {
        m_center = center;
        PictureChanged(this);
    }
}

void TImage::SetProportional(bool proportional)
{
    if (proportional != m_proportional) {
        m_proportional = proportional;
        PictureChanged(this);
    }
}

void TImage::SetTransparent(bool transparent)
{
    if (transparent != m_transparent) {
        m_transparent = transparent;
        PictureChanged(this);
    }
}

void TImage::SetAutoSize(bool autoSize)
{
    if (autoSize != m_autoSize) {
        m_autoSize = autoSize;
        PictureChanged(this);
    }
}

RECT TImage::DestRect() const
{
    int w = m_picture->Width();
    int h = m_picture->Height();
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    if (m_stretch || (m_proportional && (w > cw || h > ch))) {
        if (m_proportional && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    RECT rect{0, 0, w, h};
    if (m_center)
        ::OffsetRect(&rect, (cw - w) / 2, (ch - h) / 2);
    return rect;
}

void TImage::Paint()
{
    TCanvas* canvas = TGraphicControl::Canvas();
    if (ComponentState().Contains(csDesigning)) {
        canvas->Pen()->SetStyle(psDash);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(ClientRect());
    }
    if (TGraphic* graphic = m_picture->Graphic()) {
        // A graphic that changes while it is drawn must not repaint the image from inside.
        m_drawing = true;
        try {
            canvas->StretchDraw(DestRect(), graphic);
        } catch (...) {
            m_drawing = false;
            throw;
        }
        m_drawing = false;
    }
}

void TImage::PictureChanged(TObject*)
{
    if (m_autoSize && m_picture->Width() > 0 && m_picture->Height() > 0)
        SetBounds(Left(), Top(), m_picture->Width(), m_picture->Height());
    TGraphic* graphic = m_picture->Graphic();
    if (graphic && !dynamic_cast<TIcon*>(graphic))
        graphic->SetTransparent(m_transparent);
    // Opaque when the picture covers the whole client: the parent need not paint underneath.
    const RECT dest = DestRect();
    const bool covers = graphic && !graphic->Transparent() && dest.left <= 0 && dest.top <= 0 &&
                        dest.right >= ClientWidth() && dest.bottom >= ClientHeight();
    SetControlStyle(covers ? ControlStyle() | csOpaque : ControlStyle() - csOpaque);
    if (!m_drawing)
        Invalidate();
}
