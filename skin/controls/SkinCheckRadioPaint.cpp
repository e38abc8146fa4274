// The looks of the check and radio box: flat (over what lies under the control) and full-picture,
// each with a skin and without one.
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinButtonShared.h"
#include "skin/controls/SkinTextFont.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

constexpr TColor kHotFrame = static_cast<TColor>(0x00800000);

}  // namespace

const TRect& TskSkinCheckRadioBox::BoxPicture() const
{
    const TCheckRadioSkin& s = m_skin;
    if (!Enabled())
        return m_state == cbUnchecked ? s.unenabledUncheckImageRect : s.unenabledCheckImageRect;
    if (m_hover)
        return m_state == cbUnchecked ? s.activeUncheckImageRect : s.activeCheckImageRect;
    return m_state == cbUnchecked ? s.uncheckImageRect : s.checkImageRect;
}

void TskSkinCheckRadioBox::DrawImagePiece(TCanvas* canvas, int x, int y, const TRect& r, bool lighten) const
{
    if (IsNullRect(r) || !Picture())
        return;
    TBitmap piece;
    piece.SetPixelFormat(pf24bit);
    piece.SetSize(RectWidth(r), RectHeight(r));
    ::BitBlt(piece.Canvas()->Handle(), 0, 0, piece.Width(), piece.Height(), Picture()->Canvas()->Handle(), r.Left, r.Top,
             SRCCOPY);
    if (lighten) {
        TskEffectBmp effect(piece.Handle());
        effect.Brightness(0.5);
        effect.Draw(piece.Canvas()->Handle(), 0, 0);
    }
    piece.SetTransparent(true);  // the bottom-left pixel's colour
    canvas->Draw(x, y, &piece);
}

void TskSkinCheckRadioBox::DrawBoxPicture(TCanvas* canvas, int x, int y) const
{
    if (m_state != cbGrayed) {
        DrawImagePiece(canvas, x, y, BoxPicture(), false);
        return;
    }
    // Without a grayed picture the checked one, lightened by half towards white.
    if (IsNullRect(m_skin.grayedCheckImageRect)) {
        DrawImagePiece(canvas, x, y, BoxPicture(), true);
        return;
    }
    const bool hovered = m_hover && Enabled() && !IsNullRect(m_skin.activeGrayedCheckImageRect);
    DrawImagePiece(canvas, x, y, hovered ? m_skin.activeGrayedCheckImageRect : m_skin.grayedCheckImageRect, false);
}

void TskSkinCheckRadioBox::SelectSkinFont(TCanvas* canvas) const
{
    SelectSkinTextFont(canvas, m_skin, UseSkinFont(), DefaultFont(), SkinData());
}

void TskSkinCheckRadioBox::DrawPlainBox(TCanvas* canvas, int height) const
{
    RECT box{3, height / 2 - 7, 17, height / 2 + 7};
    const TColor frame = m_hover ? kHotFrame : clBtnShadow;
    Frame3D(canvas, box, frame, frame, 1);
    if (m_state == cbGrayed && !m_radio) {
        DrawCheckImage(canvas, 7, height / 2 - 4, clGrayText);
        return;
    }
    if (!m_checked)
        return;
    const TColor mark = Enabled() ? clBlack : clBtnShadow;
    if (m_radio)
        DrawRadioImage(canvas, 7, height / 2 - 3, mark);
    else
        DrawCheckImage(canvas, 7, height / 2 - 4, mark);
}

void TskSkinCheckRadioBox::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawPlainImage(bitmap);
    TCanvas* canvas = bitmap->Canvas();
    if (FocusedActive()) {
        RECT frame = ClientRect();
        Frame3D(canvas, frame, clBtnShadow, clBtnShadow, 1);
    }
    canvas->SetFont(DefaultFont());
    if (!Enabled())
        canvas->Font()->SetColor(clBtnShadow);
    canvas->Brush()->SetStyle(bsClear);
    DrawVCenterText(canvas, Caption(), {19, 0, Width(), Height()});
    DrawPlainBox(canvas, Height());
}

void TskSkinCheckRadioBox::DrawSkinState(TBitmap* bitmap, const TRect& r, bool active)
{
    bitmap->SetSize(Width(), Height());
    DrawSkinRect(bitmap, Picture(), r);
    TCanvas* canvas = bitmap->Canvas();
    DrawBoxPicture(canvas, m_boxRect.Left, m_boxRect.Top);
    SelectSkinFont(canvas);
    int colour = active ? m_skin.activeFontColor : m_skin.fontcolor;
    if (!Enabled())
        colour = m_skin.unenabledFontColor;
    canvas->Font()->SetColor(static_cast<TColor>(colour));
    canvas->Brush()->SetStyle(bsClear);
    DrawVCenterText(canvas, Caption(), ToRECT(m_textRect));
}

void TskSkinCheckRadioBox::PaintFlat()
{
    const int h = Height();
    TBitmap image;
    image.SetPixelFormat(pf24bit);
    image.SetSize(Width(), h);
    TCanvas* canvas = image.Canvas();
    DrawParentImage(this, canvas);
    const bool skinned = Skinned();
    int textLeft = 22;
    int imageGap = 5;
    if (skinned) {
        DrawBoxPicture(canvas, 3, h / 2 - RectHeight(m_skin.checkImageRect) / 2);
        SelectSkinFont(canvas);
        textLeft = RectWidth(m_skin.checkImageRect) + 7;
        imageGap = 8;
        TColor colour = static_cast<TColor>(Enabled() ? m_skin.frameFontColor : m_skin.unenabledFontColor);
        if (!m_useSkinFontColor)
            colour = DefaultFont()->Color();
        canvas->Font()->SetColor(colour);
    } else {
        canvas->SetFont(DefaultFont());
        canvas->Font()->SetCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()));
        if (!Enabled())
            canvas->Font()->SetColor(clBtnShadow);
    }
    canvas->Brush()->SetStyle(bsClear);

    const bool showImage = m_images && m_imageIndex >= 0 && m_imageIndex < m_images->Count();
    const int imageWidth = showImage ? m_images->Width() : 0;
    const int imageX = textLeft;
    const int imageY = showImage ? h / 2 - m_images->Height() / 2 : 0;
    const String& caption = Caption();
    RECT text{};
    if (m_wordWrap) {
        text = {textLeft + imageWidth, 0, Width(), 0};
        DrawWideText(canvas, caption, text, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
        const int textHeight = text.bottom - text.top;
        text.top = std::max(0, h / 2 - textHeight / 2);
        text.bottom = text.top + textHeight;
    } else {
        const SIZE extent = canvas->TextExtent(caption);
        text = {textLeft, h / 2 - extent.cy / 2, textLeft + extent.cx, h / 2 - extent.cy / 2 + extent.cy};
    }
    text.right = std::min<LONG>(text.right, Width() - 2);
    if (showImage) {
        m_images->Draw(canvas, imageX, imageY, m_imageIndex, Enabled());
        if (!m_wordWrap)
            ::OffsetRect(&text, imageWidth + imageGap, 0);
    }
    if (m_wordWrap) {
        RECT r = text;
        DrawWideText(canvas, caption, r, DT_EXPANDTABS | DT_WORDBREAK);
    } else {
        DrawVCenterText(canvas, caption, text);
    }
    if (!skinned)
        DrawPlainBox(canvas, h);

    // The focus frame around the caption, or around the image when there is no caption.
    ::InflateRect(&text, 2, 1);
    text.right += 1;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(skinned ? static_cast<TColor>(SkinData()->SkinColors().cbtnface) : clBtnFace);
    if (HandleAllocated() && Focused() && m_canFocused) {
        if (!caption.empty())
            DrawSkinFocusRect(canvas, text);
        else if (showImage)
            DrawSkinFocusRect(canvas, {imageX - 1, imageY - 1, imageX + imageWidth + 1, imageY + m_images->Height() + 1});
    }
    Canvas()->Draw(0, 0, &image);
}

void TskSkinCheckRadioBox::PaintSkinned()
{
    const bool active = FocusedActive();
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    if (IsMorphEnabled() && m_morphFactor != 0 && m_morphFactor != 1) {
        TBitmap activePicture;
        activePicture.SetPixelFormat(pf24bit);
        DrawSkinState(&picture, SkinRect(), false);
        DrawSkinState(&activePicture, m_skin.activeSkinRect, true);
        MorphButtonPictures(&picture, &activePicture, m_morphFactor, static_cast<TskMorphKind>(m_skin.morphKind));
    } else {
        DrawSkinState(&picture, active ? m_skin.activeSkinRect : SkinRect(), active);
    }
    PresentSkinPicture(this, Canvas(), &picture, AlphaBlend(), AlphaBlendValue());
}

void TskSkinCheckRadioBox::Paint()
{
    if (Width() < 1 || Height() < 1)
        return;
    LoadSkinEntry();
    if (m_flat) {
        PaintFlat();
        return;
    }
    if (!Skinned()) {
        TskSkinCustomControl::Paint();
        return;
    }
    int width = Width();
    int height = Height();
    FitToSkin(width, height);
    PaintSkinned();
}
