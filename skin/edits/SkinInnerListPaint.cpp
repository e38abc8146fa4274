// How the inner list paints: the background where no item lies and each item composed in a bitmap
// of its own, by the owner's look (plain, skin items of the skin's height, stretched skin items).
#include "skin/edits/SkinInnerList.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/form/SkinColors.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "skin/edits/SkinListBox.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kMaxTabStops = 10;

RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

int TabStopValue(const String& text)
{
    if (text.empty())
        return 0;
    int value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return 0;
        value = value > 100000000 ? value : value * 10 + (c - L'0');  // a runaway number stays finite
    }
    return value;
}

void DrawTabbedItemText(TCanvas* canvas, const String& text, const TStrings* tabWidths, int shift, const RECT& rect)
{
    int stops[kMaxTabStops]{};
    const int count = std::min(tabWidths->Count(), kMaxTabStops);
    for (int i = 0; i < count; ++i)
        stops[i] = TabStopValue(tabWidths->Get(i));
    const int y = rect.top + (rect.bottom - rect.top) / 2 - canvas->TextHeight(text) / 2;
    // The system call takes the DC's background as it stands: give it the brush's, as the canvas's
    // own text output does (a clear brush leaves the picture under the text alone).
    const HDC dc = canvas->Handle();
    ::SetBkMode(dc, canvas->Brush()->Style() == bsClear ? TRANSPARENT : OPAQUE);
    ::SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(canvas->Brush()->Color())));
    ::TabbedTextOutW(dc, rect.left + shift + 2, y, text.c_str(), static_cast<int>(text.size()), count,
                     stops, 0);
}

void SetFontFace(TFont* font, const TFont* face, BYTE charset)
{
    font->SetName(face->Name());
    font->SetStyle(face->Style());
    font->SetHeight(face->Height());
    font->SetCharset(charset);
}

int TskListBox::ItemImageIndex(int index) const
{
    const int ownRule = m_ownerListBox->ImageIndex();
    int imageIndex = ownRule >= 0 ? ownRule : index - ownRule - 1;
    if (m_ownerListBox->OnGetItemImageIndex)
        m_ownerListBox->OnGetItemImageIndex(m_ownerListBox, index, imageIndex);
    return imageIndex;
}

void TskListBox::DrawItemOn(TCanvas* canvas, int index, RECT rect, UINT state)
{
    if (!m_ownerListBox || index < 0 || index >= Items()->Count())
        return;
    if (!m_ownerListBox->Skinned())
        DrawDefaultItem(canvas, index, rect, state);
    else if (m_ownerListBox->UseSkinItemHeight())
        DrawSkinItem(canvas, index, rect, state);
    else
        DrawStretchedSkinItem(canvas, index, rect, state);
}

void TskListBox::PaintListBackground(TCanvas* canvas, const RECT& area)
{
    if (!m_ownerListBox)
        return;
    m_ownerListBox->LoadSkinEntry();
    if (!m_ownerListBox->Skinned()) {
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(area);
        return;
    }
    TileSkinClientArea(canvas, area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void TskListBox::TileSkinClientArea(TCanvas* canvas, int x, int y, int width, int height)
{
    TBitmap* picture = m_ownerListBox->SkinPicture();
    const TRect& skin = m_ownerListBox->SkinRect();
    const TRect& client = m_ownerListBox->SkinClientRect();
    const int tileWidth = RectWidth(client);
    const int tileHeight = RectHeight(client);
    // An empty client rectangle has no tile: the area stays as it is.
    if (!picture || tileWidth <= 0 || tileHeight <= 0 || width <= 0 || height <= 0)
        return;
    TBitmap buffer;
    buffer.SetSize(width, height);
    const HDC source = picture->Canvas()->Handle();
    const HDC dest = buffer.Canvas()->Handle();
    for (int column = 0; column <= width / tileWidth; ++column)
        for (int row = 0; row <= height / tileHeight; ++row)
            ::BitBlt(dest, column * tileWidth, row * tileHeight, std::min(tileWidth, width - column * tileWidth),
                     std::min(tileHeight, height - row * tileHeight), source, skin.Left + client.Left,
                     skin.Top + client.Top, SRCCOPY);
    canvas->Draw(x, y, &buffer);
}

void TskListBox::SetItemFont(TCanvas* canvas, bool skinFont, bool charsetAlways)
{
    TskSkinCustomListBox* owner = m_ownerListBox;
    TFont* font = canvas->Font();
    if (skinFont) {
        const TskListBoxSkin& skin = owner->ListSkin();
        font->SetName(skin.FontName);
        font->SetStyle(skin.FontStyle);
        font->SetHeight(skin.FontHeight);
        font->SetCharset(owner->ItemCharSet());
    } else {
        font->Assign(owner->DefaultFont());
        if (charsetAlways)
            font->SetCharset(owner->ItemCharSet());
    }
}

void TskListBox::DrawImageAndText(TCanvas* canvas, int index, const RECT& textRect, bool tabbedInTextRect)
{
    TskSkinCustomListBox* owner = m_ownerListBox;
    int shift = 0;
    if (TCustomImageList* images = owner->Images()) {
        const int imageIndex = ItemImageIndex(index);
        if (imageIndex >= 0 && imageIndex < images->Count()) {
            const int y = textRect.top + (textRect.bottom - textRect.top) / 2 - images->Height() / 2;
            images->Draw(canvas, textRect.left - m_horizontalOffset, y, imageIndex, true);
        }
        shift = images->Width() + 2;
    }
    canvas->Brush()->SetStyle(bsClear);
    const String text = Items()->Get(index);
    TStrings* tabs = owner->TabWidths();
    if (tabs->Count() > 0 && Columns() == 0) {
        const RECT tabRect = tabbedInTextRect ? textRect : RECT{0, textRect.top, textRect.right, textRect.bottom};
        DrawTabbedItemText(canvas, text, tabs, shift, tabRect);
    } else {
        DrawItemTextOffset(canvas, text, textRect, shift - m_horizontalOffset);
    }
}

void TskListBox::DrawDefaultItem(TCanvas* target, int index, const RECT& rect, UINT state)
{
    TskSkinCustomListBox* owner = m_ownerListBox;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas* canvas = bitmap.Canvas();
    TFont* font = canvas->Font();
    SetFontFace(font, owner->Font(), owner->ItemCharSet());
    const bool selected = (state & ODS_SELECTED) != 0;
    canvas->Brush()->SetColor(selected ? clHighlight : clWindow);
    font->SetColor(selected ? clHighlightText : owner->Font()->Color());
    const RECT whole{0, 0, width, height};
    canvas->FillRect(whole);
    const RECT textRect{2, 0, width - 2, height};
    if (owner->OnDrawItem)
        owner->OnDrawItem(canvas, index, width, height, textRect, state);
    else
        DrawImageAndText(canvas, index, textRect, false);
    if (state & ODS_FOCUS)
        DrawSkinFocusRect(canvas, whole);
    target->Draw(rect.left, rect.top, &bitmap);
}

void TskListBox::DrawSkinItem(TCanvas* target, int index, const RECT& rect, UINT state)
{
    TskSkinCustomListBox* owner = m_ownerListBox;
    TBitmap* picture = owner->SkinPicture();
    if (!picture)
        return;
    const TskListBoxSkin& skin = owner->ListSkin();
    const int width = rect.right - rect.left;
    const int height = RectHeight(skin.ItemRect);
    if (width <= 0 || height <= 0)
        return;
    const bool selected = (state & ODS_SELECTED) != 0;
    const bool focused = (state & ODS_FOCUS) != 0;
    TRect source = skin.ItemRect;
    bool stretch = owner->StretchEffect();
    TColor color = skin.FontColor;
    if (selected && focused) {
        source = skin.FocusItemRect;
        color = skin.FocusFontColor;
    } else if (selected) {
        source = skin.ActiveItemRect;
        color = skin.ActiveFontColor;
    } else if (!focused) {
        stretch = false;
    }
    TBitmap bitmap;
    CreateHSkinImage(skin.ItemLeftOffset, skin.ItemRightOffset, &bitmap, picture, source, width, height, stretch);
    TCanvas* canvas = bitmap.Canvas();
    RECT textRect = ToRECT(skin.ItemTextRect);
    textRect.right += width - RectWidth(skin.ItemRect);
    SetItemFont(canvas, owner->UseSkinFont(), false);
    canvas->Font()->SetColor(color);
    DrawSkinItemContent(bitmap, index, textRect, state);
    target->Draw(rect.left, rect.top, &bitmap);
}

void TskListBox::DrawSkinItemContent(TBitmap& bitmap, int index, const RECT& textRect, UINT state)
{
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetStyle(bsClear);
    if (m_ownerListBox->OnDrawItem) {
        m_ownerListBox->OnDrawItem(canvas, index, bitmap.Width(), bitmap.Height(), textRect, state);
        return;
    }
    if (state & ODS_FOCUS)
        DrawSkinFocusRect(canvas, RECT{0, 0, bitmap.Width(), bitmap.Height()});
    DrawImageAndText(canvas, index, textRect, true);
}

void TskListBox::DrawStretchedSkinItem(TCanvas* target, int index, const RECT& rect, UINT state)
{
    TskSkinCustomListBox* owner = m_ownerListBox;
    TBitmap* picture = owner->SkinPicture();
    if (!picture)
        return;
    const TskListBoxSkin& skin = owner->ListSkin();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    const bool selected = (state & ODS_SELECTED) != 0;
    const bool focused = (state & ODS_FOCUS) != 0;
    const TRect& source = focused ? skin.FocusItemRect : selected ? skin.ActiveItemRect : skin.ItemRect;
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TRect inner = skin.ItemTextRect;
    inner = TRect{inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1};
    CreateStretchImage(&bitmap, picture, source, inner, true);
    TCanvas* canvas = bitmap.Canvas();
    RECT textRect = ToRECT(skin.ItemTextRect);
    textRect.right += width - RectWidth(skin.ItemRect);
    textRect.bottom += height - RectHeight(skin.ItemRect);
    SetItemFont(canvas, owner->UseSkinFont(), true);
    canvas->Font()->SetColor(focused ? skin.FocusFontColor : selected ? skin.ActiveFontColor : skin.FontColor);
    DrawSkinItemContent(bitmap, index, textRect, state);
    target->Draw(rect.left, rect.top, &bitmap);
}
