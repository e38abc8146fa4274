// The memo's pictures: frame and background in one work bitmap of the client's size, the skin
// picture's client part tiled or stretched into it, the formatting rectangle inside the frame, and
// the lines of a disabled memo.
#include "skin/text_fields/SkinMemo.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "skin/edits/EditPlainLook.h"
#include "skin/edits/TextFieldPaint.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

#include <algorithm>

const TRect& TskSkinMemo::StateRect() const { return m_skin.StateRect(m_mouseOver || Focused()); }

void TskSkinMemo::UpdateTextRect()
{
    if (BorderStyle() == bsNone || !HandleAllocated())
        return;
    LoadSkinEntry();
    RECT r{};
    ::GetClientRect(Handle(), &r);
    if (!Skinned()) {
        r.left += m_bitMapBG ? 3 : 6;
        r.top += 2;
        r.right -= 4;
        r.bottom -= 2;
    } else {
        const TRect& c = m_skin.ClientRect;
        const TRect& s = m_skin.SkinRect;
        r.left += c.Left + (m_bitMapBG ? 1 : 3);
        r.top += c.Top + (m_bitMapBG ? 1 : 2);
        r.right -= RectWidth(s) - c.Right + 3;
        r.bottom -= RectHeight(s) - c.Bottom + 2;
    }
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    m_memoTextRect = r;
    ::SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

void TskSkinMemo::PaintFrame(TCanvas* canvas)
{
    LoadSkinEntry();
    const int width = Width();
    const int height = Height();
    if (!Skinned() || !m_skinPicture) {
        DrawTextFieldFrame(canvas, RECT{0, 0, width, height});
        return;
    }
    const TskMemoSkin& s = m_skin;
    const int dw = width - RectWidth(s.SkinRect);
    const int dh = height - RectHeight(s.SkinRect);
    const TPoint newRT{s.RTPoint.X + dw, s.RTPoint.Y};
    const TPoint newLB{s.LBPoint.X, s.LBPoint.Y + dh};
    const TPoint newRB{s.RBPoint.X + dw, s.RBPoint.Y + dh};
    const TRect newClient{s.ClientRect.Left, s.ClientRect.Top, s.ClientRect.Right + dw, s.ClientRect.Bottom + dh};
    TBitmap left, top, right, bottom;
    CreateSkinBorderImages(s.LTPoint, s.RTPoint, s.LBPoint, s.RBPoint, s.ClientRect, s.LTPoint, newRT, newLB, newRB,
                           newClient, &left, &top, &right, &bottom, m_skinPicture, StateRect(), width, height,
                           s.LeftStretch, s.TopStretch, s.RightStretch, s.BottomStretch);
    canvas->Draw(0, 0, &top);
    canvas->Draw(0, top.Height(), &left);
    canvas->Draw(width - right.Width(), top.Height(), &right);
    canvas->Draw(0, height - bottom.Height(), &bottom);
}

void TskSkinMemo::PaintClientPart(TBitmap* work)
{
    const TRect& t = StateRect();
    const TRect& c = m_skin.ClientRect;
    const TRect part{t.Left + c.Left, t.Top + c.Top, t.Left + c.Right, t.Top + c.Bottom};
    FillWithPicturePart(work->Canvas()->Handle(), {0, 0, work->Width(), work->Height()}, m_skinPicture->Canvas()->Handle(),
                        part, m_skin.StretchEffect, m_skin.StretchType);
}

void TskSkinMemo::PaintBackground(HDC dc)
{
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (client.right < 1 || client.bottom < 1)
        return;  // nothing to paint into
    LoadSkinEntry();
    TskDCCanvas target(dc);
    TCanvas* canvas = target.Get();
    if (!m_bitMapBG) {
        RECT fill{2, 2, Width() - 2, Height() - 2};
        if (Skinned()) {
            const TRect& c = m_skin.ClientRect;
            fill = {client.left + c.Left, client.top + c.Top,
                    std::max(0, static_cast<int>(client.right) + c.Right - RectWidth(m_skin.SkinRect)),
                    std::max(0, static_cast<int>(client.bottom) + c.Bottom - RectHeight(m_skin.SkinRect))};
        }
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Skinned() ? Color() : clWindow);
        canvas->FillRect(fill);
        if (BorderStyle() != bsNone)
            PaintFrame(canvas);
    } else {
        TBitmap work;
        work.SetSize(client.right, client.bottom);
        work.Canvas()->Brush()->SetStyle(bsSolid);
        work.Canvas()->Brush()->SetColor(Skinned() ? Color() : clWindow);
        work.Canvas()->FillRect(client);
        if (Skinned() && m_skinPicture)
            PaintClientPart(&work);
        PaintFrame(work.Canvas());
        if (m_transparent)
            BlendWithParentImage(this, &work, m_alphaBlendValue);
        canvas->Draw(0, 0, &work);
    }
    UpdateTextRect();
}

void TskSkinMemo::PaintDisabledLines(HDC dc)
{
    TskDCCanvas target(dc);
    TCanvas* canvas = target.Get();
    PrepareDisabledText(canvas, m_skin.DisabledTextFont(Skinned() && m_useSkinFont, m_defaultFont.get(), DisabledFontColor(),
                                                        SkinTextCharset(SkinData(), m_defaultFont->Charset())));
    const int lineHeight = canvas->TextHeight(L"Wq");
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int visible = lineHeight > 0 ? client.bottom / lineHeight : 1;
    const int first = static_cast<int>(::SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    const UINT align = Alignment() == taRightJustify ? DT_RIGHT : Alignment() == taCenter ? DT_CENTER : DT_LEFT;
    RECT line = m_memoTextRect;
    for (int i = first; i < first + visible - 1 && i < Lines()->Count(); ++i) {
        String text = Lines()->Get(i);
        ::DrawTextW(canvas->Handle(), text.c_str(), static_cast<int>(text.size()), &line, align);
        line.top += lineHeight;
    }
}
