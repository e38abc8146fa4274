// The list box's own picture: the frame (plain or from the skin), the caption line with its glyph
// and text, and the three caption buttons. The items are the inner list's.
#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/SkinListBox.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Font.h"

namespace {

constexpr int kPlainButtonSize = 17;
constexpr TColor kPressedFrame = static_cast<TColor>(RGB(0, 0, 128));
constexpr TColor kPressedFill = static_cast<TColor>(RGB(133, 147, 181));
constexpr TColor kHotFill = static_cast<TColor>(RGB(182, 189, 210));

RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
TRect Offset(const TRect& r, int dx, int dy) { return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace

void DrawPlainPressable(TCanvas* canvas, const RECT& r, bool pressed, bool hot, bool normalOutline)
{
    const RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (pressed || hot) {
        canvas->Brush()->SetColor(kPressedFrame);
        canvas->FrameRect(r);
        canvas->Brush()->SetColor(pressed ? kPressedFill : kHotFill);
        canvas->FillRect(inside);
    } else if (normalOutline) {
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(r);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(inside);
    } else {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(r);
    }
}

void TskSkinCustomListBox::DrawCaptionButtons() { Repaint(); }

void TskSkinCustomListBox::PlacePlainCaptionButtons()
{
    const int s = std::min(kPlainButtonSize, m_defaultCaptionHeight - 3);
    for (int i = 0; i < 3; ++i)
        m_captionButtons[i].Rect = TRect{Width() - s * (i + 1) - 2, 2, Width() - s * i - 2, s + 1};
}

int TskSkinCustomListBox::CaptionContentWidth(TCanvas* canvas)
{
    int width = canvas->TextWidth(Caption());
    if (m_glyph->Width() > 0 && m_glyph->Height() > 0) {
        if (m_numGlyphs == 0)
            m_numGlyphs = 1;
        width += m_glyph->Width() / m_numGlyphs + m_spacing;
    }
    return width;
}

void TskSkinCustomListBox::DrawCaptionContent(TCanvas* canvas, const TRect& area, int x, int y, bool skinned)
{
    int textX = x;
    if (m_glyph->Width() > 0 && m_glyph->Height() > 0) {
        const int frame = !Enabled() && m_numGlyphs == 2 ? 2 : 1;
        const int glyphY = area.Top + RectHeight(area) / 2 - m_glyph->Height() / 2 - (skinned ? 0 : 1);
        DrawGlyph(canvas, x, glyphY, m_glyph.get(), m_numGlyphs, frame);
        textX += m_glyph->Width() / m_numGlyphs + m_spacing;
    }
    canvas->TextRect(ToRECT(area), textX, y, Caption());
}

void TskSkinCustomListBox::DrawPlainCaption(TCanvas* canvas)
{
    const int s = std::min(kPlainButtonSize, m_defaultCaptionHeight - 3);
    const TRect area = m_showCaptionButtons ? TRect{3, 2, Width() - 3 * s - 3, m_defaultCaptionHeight - 2}
                                            : TRect{3, 2, Width() - 2, m_defaultCaptionHeight - 2};
    canvas->Font()->Assign(m_defaultCaptionFont.get());
    canvas->Font()->SetCharset(SkinTextCharset(SkinData(), m_defaultCaptionFont->Charset()));
    canvas->Brush()->SetStyle(bsClear);
    const int width = CaptionContentWidth(canvas);
    const int x = m_alignment == taLeftJustify    ? area.Left
                  : m_alignment == taRightJustify ? area.Right - width
                                                  : area.Left + RectWidth(area) / 2 - width / 2;
    const int y = (m_defaultCaptionHeight - 2) / 2 - canvas->TextHeight(Caption()) / 2;
    DrawCaptionContent(canvas, area, x, y, false);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(1, m_defaultCaptionHeight - 1);
    canvas->LineTo(Width() - 1, m_defaultCaptionHeight - 1);
}

void TskSkinCustomListBox::DrawPlainImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawPlainImage(bitmap);
    TCanvas* canvas = bitmap->Canvas();
    if (HasCaptionButtons())
        PlacePlainCaptionButtons();
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(RECT{0, 0, Width(), Height()});
    if (!m_captionMode)
        return;
    DrawPlainCaption(canvas);
    if (m_showCaptionButtons)
        for (int i = 0; i < 3; ++i)
            DrawCaptionButton(canvas, i);
}

void TskSkinCustomListBox::CoverSkinButtons(TBitmap* bitmap, int dW)
{
    TCanvas* canvas = bitmap->Canvas();
    if (!IsNullRect(m_skin.DisabledButtonsRect)) {
        CopyPictureRect(canvas, Offset(m_skin.ButtonsArea, dW, 0), SkinPicture(), m_skin.DisabledButtonsRect);
        return;
    }
    // The band left of the buttons is stretched over them.
    const int left = NewLTPoint().X;
    const int right = NewRTPoint().X;
    const int bottom = m_clientArea.Top - 1;
    if (right <= left || bottom <= 0)
        return;
    ::StretchBlt(canvas->Handle(), left, 0, m_skin.UpButtonRect.Right + dW - left, bottom, canvas->Handle(), left, 0,
                 right - left, bottom, SRCCOPY);
}

void TskSkinCustomListBox::PlaceSkinCaptionButtons(int dW, int dH)
{
    const TRect* rects[] = {&m_skin.UpButtonRect, &m_skin.DownButtonRect, &m_skin.CheckButtonRect};
    for (int i = 0; i < 3; ++i) {
        TRect r = *rects[i];
        if (IsNullRect(r)) {
            m_captionButtons[i].Rect = TRect{};
            continue;
        }
        if (r.Top > LTPoint().Y) {
            r = Offset(r, 0, dH);
            if (r.Left > RBPoint().X)
                r = Offset(r, dW, 0);
        } else if (r.Left > RTPoint().X) {
            r = Offset(r, dW, 0);
        }
        m_captionButtons[i].Rect = r;
    }
}

void TskSkinCustomListBox::DrawSkinCaption(TCanvas* canvas)
{
    canvas->Font()->SetName(m_skin.CaptionFontName);
    canvas->Font()->SetHeight(m_skin.CaptionFontHeight);
    canvas->Font()->SetColor(m_skin.CaptionFontColor);
    canvas->Font()->SetStyle(m_skin.CaptionFontStyle);
    canvas->Font()->SetCharset(SkinTextCharset(SkinData(), m_defaultCaptionFont->Charset()));
    canvas->Brush()->SetStyle(bsClear);
    const TRect& area = m_captionArea;
    const int width = CaptionContentWidth(canvas);
    const int y = area.Top + RectHeight(area) / 2 - canvas->TextHeight(Caption()) / 2;
    const int x = m_alignment == taLeftJustify    ? area.Left + 2
                  : m_alignment == taRightJustify ? area.Right - width - 2
                                                  : area.Left + 2 + RectWidth(area) / 2 - width / 2;
    DrawCaptionContent(canvas, area, x, y, true);
}

void TskSkinCustomListBox::DrawSkinImage(TBitmap* bitmap)
{
    TskSkinCustomControl::DrawSkinImage(bitmap);
    const int dW = Width() - RectWidth(SkinRect());
    const int dH = Height() - RectHeight(SkinRect());
    const TRect& client = SkinClientRect();
    m_clientArea = TRect{client.Left, client.Top, client.Right + dW, client.Bottom + dH};
    if (!m_showCaptionButtons && !IsNullRect(m_skin.UpButtonRect))
        CoverSkinButtons(bitmap, dW);
    if (!m_captionMode)
        return;
    m_captionArea = m_skin.CaptionRect;
    if (m_showCaptionButtons) {
        if (m_captionArea.Right >= RTPoint().X)
            m_captionArea.Right += dW;
        PlaceSkinCaptionButtons(dW, dH);
    } else {
        m_captionArea.Right = Width() - m_skin.CaptionRect.Left;
        for (TskCaptionButton& button : m_captionButtons)
            button.Rect = TRect{};
    }
    TCanvas* canvas = bitmap->Canvas();
    if (!IsNullRect(m_skin.CaptionRect))
        DrawSkinCaption(canvas);
    if (m_showCaptionButtons)
        for (int i = 0; i < 3; ++i)
            DrawCaptionButton(canvas, i);
}

void TskSkinCustomListBox::DrawCaptionButton(TCanvas* canvas, int index)
{
    const TskCaptionButton& button = m_captionButtons[index];
    const bool pressed = button.Down && button.MouseIn;
    if (!Skinned()) {
        const RECT r = ToRECT(button.Rect);
        DrawPlainPressable(canvas, r, pressed, button.MouseIn, false);
        if (index == 2)
            DrawCheckImage(canvas, r.left + 4, r.top + 4, clBlack);
        else
            DrawArrowImage(canvas, r, clBlack, index == 0 ? 3 : 4);
        return;
    }
    if (IsNullRect(button.Rect))
        return;
    const TRect* plain[] = {&m_skin.UpButtonRect, &m_skin.DownButtonRect, &m_skin.CheckButtonRect};
    const TRect* active[] = {&m_skin.ActiveUpButtonRect, &m_skin.ActiveDownButtonRect, &m_skin.ActiveCheckButtonRect};
    const TRect* down[] = {&m_skin.DownUpButtonRect, &m_skin.DownDownButtonRect, &m_skin.DownCheckButtonRect};
    TRect source = pressed ? *down[index] : button.MouseIn ? *active[index] : TRect{};
    if (IsNullRect(source))
        source = Offset(*plain[index], SkinRect().Left, SkinRect().Top);
    CopyPictureRect(canvas, button.Rect, SkinPicture(), source);
}
