// The skinned edit's pictures: the frame (non-client), the client background, the edit button and
// the text of a disabled edit.
#include "skin/edits/SkinEdit.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "skin/edits/EditPlainLook.h"
#include "skin/edits/SkinButtonFace.h"
#include "skin/edits/TextFieldPaint.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

#include <algorithm>

namespace {

TRect OffsetRectBy(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace

void TskSkinCustomEdit::CalcEditRects()
{
    const int width = Width();
    const int height = Height();
    if (!Skinned()) {
        if (m_buttonMode) {
            m_editButtonRect = {width - height, 0, width, height};
            m_editTextRect = {2, 2, m_editButtonRect.left - 2, height - 2};
        } else {
            m_editButtonRect = {};
            m_editTextRect = {2, 2, width - 2, height - 2};
        }
        return;
    }
    const TRect& s = m_skin.SkinRect;
    const TRect& c = m_skin.ClientRect;
    m_editTextRect = {c.Left, c.Top, width - (RectWidth(s) - c.Right), c.Bottom};
    TRect button = m_skin.ButtonRect;
    // A button in the fixed right part moves with the right edge.
    if (button.Left >= RectWidth(s) - m_skin.RightOffset)
        button = OffsetRectBy(button, width - RectWidth(s), 0);
    m_editButtonRect = m_buttonMode ? ToRECT(button) : RECT{};
    if (!m_useSkinFont) {
        m_editTextRect.bottom += height - RectHeight(s);
        m_editButtonRect.bottom += height - RectHeight(s);
    }
}

void TskSkinCustomEdit::PaintPlainFrame(TCanvas* canvas)
{
    const int right = m_buttonMode ? m_editButtonRect.left : Width();
    DrawTextFieldFrame(canvas, RECT{0, 0, right, Height()});
    if (m_buttonMode) {
        DrawPressablePart(canvas, m_editButtonRect, m_editButtonHot, m_editButtonDown);
        DrawPlainButtonGlyph(canvas, m_editButtonRect, m_editButtonHot && m_editButtonDown);
    }
}

void TskSkinCustomEdit::DrawPlainButtonGlyph(TCanvas*, const RECT&, bool) {}

void TskSkinCustomEdit::PaintSkinButtonFace(TCanvas* canvas)
{
    if (!m_buttonMode || !m_skinPicture)
        return;
    TRect face;
    if (!Enabled() && !IsNullRect(m_skin.UnenabledButtonRect))
        face = m_skin.UnenabledButtonRect;
    else if (m_editButtonDown && m_editButtonHot)
        face = m_skin.DownButtonRect;
    else if (m_editButtonHot)
        face = m_skin.ActiveButtonRect;
    if (IsNullRect(face))
        return;  // the normal button is part of the frame picture
    canvas->CopyRect(m_editButtonRect, m_skinPicture->Canvas(), ToRECT(face));
}

void TskSkinCustomEdit::PaintFrame(TCanvas* canvas)
{
    LoadSkinEntry();
    CalcEditRects();
    TBitmap picture;
    picture.SetSize(Width(), Height());
    if (!Skinned()) {
        PaintPlainFrame(picture.Canvas());
    } else if (m_skinPicture) {
        CreateHSkinImage(m_skin.LeftOffset, m_skin.RightOffset, &picture, m_skinPicture, StateRect(), Width(),
                         Height(), m_skin.StretchEffect);
        PaintSkinButtonFace(picture.Canvas());
    }
    if (m_alphaBlend)
        BlendWithParentImage(this, &picture, m_alphaBlendValue);
    canvas->Draw(0, 0, &picture);
}

void TskSkinCustomEdit::PaintStretchedFrame(TCanvas* canvas)
{
    CalcEditRects();
    TBitmap picture;
    picture.SetSize(Width(), Height());
    if (m_skinPicture)
        CreateStretchImage(&picture, m_skinPicture, StateRect(), m_skin.ClientRect, false);
    DrawSkinEditButton(picture.Canvas());
    if (m_alphaBlend)
        BlendWithParentImage(this, &picture, m_alphaBlendValue);
    canvas->Draw(0, 0, &picture);
}

void TskSkinCustomEdit::PaintFrameTo(HDC dc)
{
    TskDCCanvas canvas(dc);
    LoadSkinEntry();
    if (m_useSkinFont || !Skinned())
        PaintFrame(canvas.Get());
    else
        PaintStretchedFrame(canvas.Get());
}

void TskSkinCustomEdit::PaintNonClient()
{
    if (!HandleAllocated())
        return;
    const HDC dc = ::GetWindowDC(Handle());
    if (!dc)
        return;
    LoadSkinEntry();
    CalcEditRects();
    ::ExcludeClipRect(dc, m_editTextRect.left, m_editTextRect.top, m_editTextRect.right, m_editTextRect.bottom);
    PaintFrameTo(dc);
    ::ReleaseDC(Handle(), dc);
    // Every frame paint repaints the text area too.
    Invalidate();
}

void TskSkinCustomEdit::DrawBackgroundInto(TBitmap* picture, int width, int height)
{
    picture->SetSize(width, height);
    TCanvas* canvas = picture->Canvas();
    if (!Skinned() || !m_skinPicture) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Skinned() ? Color() : m_defaultColor);
        canvas->FillRect(RECT{0, 0, width, height});
        return;
    }
    const TRect& t = StateRect();
    const TRect& c = m_skin.ClientRect;
    const TRect source{t.Left + c.Left, t.Top + c.Top, t.Left + c.Right, t.Top + c.Bottom};
    const int left = std::max(0, m_skin.LeftOffset - c.Left);
    const int right = std::max(0, m_skin.RightOffset - (RectWidth(m_skin.SkinRect) - c.Right));
    TBitmap part;
    CreateHSkinImage(left, right, &part, m_skinPicture, source, width, RectHeight(c), m_skin.StretchEffect);
    if (m_useSkinFont)
        canvas->Draw(0, 0, &part);
    else
        canvas->StretchDraw(RECT{0, 0, width, height}, &part);
}

void TskSkinCustomEdit::PaintBackground(HDC dc)
{
    LoadSkinEntry();
    CalcEditRects();
    const int width = m_editTextRect.right - m_editTextRect.left;
    const int height = m_editTextRect.bottom - m_editTextRect.top;
    if (width <= 0 || height <= 0)
        return;
    TskDCCanvas canvas(dc);
    TBitmap picture;
    DrawBackgroundInto(&picture, width, height);
    if (!m_alphaBlend) {
        canvas->Draw(0, 0, &picture);
        return;
    }
    // The blend reads what lies under the whole control; the text area's part of it is shown.
    TBitmap whole;
    whole.SetSize(Width(), Height());
    whole.Canvas()->Draw(m_editTextRect.left, m_editTextRect.top, &picture);
    BlendWithParentImage(this, &whole, m_alphaBlendValue);
    canvas->CopyRect(RECT{0, 0, width, height}, whole.Canvas(), m_editTextRect);
}

void TskSkinCustomEdit::DrawSkinEditButton(TCanvas* canvas)
{
    if (m_buttonMode)
        DrawButtonEntryFace(canvas, SkinData(), FindButtonEntry(SkinData(), {L"editbutton", L"resizebutton"}),
                            m_editButtonRect, m_editButtonHot, m_editButtonDown);
}

void TskSkinCustomEdit::PaintDisabledText(HDC dc)
{
    TskDCCanvas canvas(dc);
    PrepareDisabledText(canvas.Get(), m_skin.DisabledTextFont(Skinned() && m_useSkinFont, m_defaultFont.get(), DisabledFontColor(),
                                                              SkinTextCharset(SkinData(), m_defaultFont->Charset())));
    const RECT area{0, 0, m_editTextRect.right - m_editTextRect.left, m_editTextRect.bottom - m_editTextRect.top};
    const String text = Text();
    const int textWidth = canvas->TextWidth(text);
    int x = 2;
    if (m_alignment == taRightJustify)
        x = area.right - textWidth - 1;
    else if (m_alignment == taCenter)
        x = area.right / 2 - textWidth / 2;
    canvas->TextRect(area, x, 0, text);
}
