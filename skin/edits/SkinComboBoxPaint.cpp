// The combo box's look: its frame or skin background, the drop-down button, the item shown (the
// chosen one, also while the list is open) and the tool-button style.
#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinPopupListBox.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

namespace {

constexpr int kMarkerWidth = 15;

RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

// A button description found by the first of the names that the skin has.
const TskDataSkinButtonControl* FindButtonEntry(TskSkinData* data, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
        if (auto* entry = dynamic_cast<const TskDataSkinButtonControl*>(SkinEntryAt(data, SkinEntryIndexOf(data, name))))
            return entry;
    return nullptr;
}

TRect OrRect(const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; }

// The button entry's picture at width x height by its corner points, in the given state rectangle.
void BuildButtonImage(TskSkinData* data, const TskDataSkinButtonControl& entry, const TRect& source, TBitmap* dest,
                      int width, int height)
{
    TBitmap* picture = SkinPictureAt(data, entry.pictureindex);
    if (!picture || IsNullRect(source))
        return;
    const int dW = width - RectWidth(entry.skinrect);
    const int dH = height - RectHeight(entry.skinrect);
    const TPoint newRT{entry.righttoppoint.X + dW, entry.righttoppoint.Y};
    const TPoint newLB{entry.leftbottompoint.X, entry.leftbottompoint.Y + dH};
    const TPoint newRB{entry.rightbottompoint.X + dW, entry.rightbottompoint.Y + dH};
    const TRect newClient{entry.clientrect.Left, entry.clientrect.Top, entry.clientrect.Right + dW,
                          entry.clientrect.Bottom + dH};
    CreateSkinImage(entry.lefttoppoint, entry.righttoppoint, entry.leftbottompoint, entry.rightbottompoint,
                    entry.clientrect, entry.lefttoppoint, newRT, newLB, newRB, newClient, dest, picture, source, width,
                    height, true, entry.leftstretch, entry.topstretch, entry.rightstretch, entry.bottomstretch,
                    entry.stretcheffect, entry.stretchtype);
}

void DrawMarkerPicture(TCanvas* canvas, TBitmap* picture, const TRect& source, TColor transparent, const RECT& area,
                       int down)
{
    if (!picture || IsNullRect(source))
        return;
    const int width = RectWidth(source);
    const int height = RectHeight(source);
    const int x = area.left + (area.right - area.left) / 2 - width / 2 + down;
    const int y = area.top + (area.bottom - area.top) / 2 - height / 2 + down;
    ::TransparentBlt(canvas->Handle(), x, y, width, height, picture->Canvas()->Handle(), source.Left, source.Top, width,
                     height, static_cast<UINT>(ColorToRGB(transparent)));
}

}  // namespace

int TskSkinCustomComboBox::ShownIndex() const
{
    const int index = m_dropDownList->Visible() ? m_restoreIndex : m_dropDownList->ItemIndex();
    return index >= 0 && index < Items()->Count() ? index : -1;
}

bool TskSkinCustomComboBox::Focus() const { return HandleAllocated() && Focused(); }

void TskSkinCustomComboBox::SetItemFont(TCanvas* canvas, bool skinFont)
{
    TFont* font = canvas->Font();
    if (skinFont) {
        font->SetName(m_skin.FontName);
        font->SetStyle(m_skin.FontStyle);
        font->SetHeight(m_skin.FontHeight);
    } else {
        font->Assign(DefaultFont());
    }
    font->SetCharset(SkinTextCharset(SkinData(), DefaultFont()->Charset()));
}

void TskSkinCustomComboBox::DrawItemContent(TCanvas* canvas, RECT textRect, bool toolButton)
{
    const int index = ShownIndex();
    if (index < 0)
        return;
    if (OnComboBoxDrawItem) {
        OnComboBoxDrawItem(canvas, index, textRect.right - textRect.left + 4, textRect.bottom - textRect.top, textRect,
                           m_drawState);
        return;
    }
    if (TCustomImageList* images = Images()) {
        const int rule = ImageIndex();
        const int imageIndex = rule >= 0 ? rule : toolButton ? index : index - rule - 1;
        if (imageIndex >= 0 && imageIndex < images->Count())
            images->Draw(canvas, textRect.left,
                         textRect.top + (textRect.bottom - textRect.top) / 2 - images->Height() / 2, imageIndex, true);
        textRect.left += images->Width() + 2;
    }
    canvas->Brush()->SetStyle(bsClear);
    const String text = Items()->Get(index);
    if (TabWidths()->Count() > 0)
        DrawTabbedItemText(canvas, text, TabWidths(), 0, textRect);
    else
        DrawItemText(canvas, text, textRect);
}

void TskSkinCustomComboBox::DrawPlainImage(TBitmap* bitmap)
{
    CalcRects();
    m_drawState = Focus() ? ODS_FOCUS : 0;
    TCanvas* canvas = bitmap->Canvas();
    if (m_toolButtonStyle) {
        DrawPlainToolButton(canvas);
        return;
    }
    const RECT client{0, 0, Width(), Height()};
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(client);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(client);
    canvas->Brush()->SetColor(m_defaultColor);
    canvas->FillRect(RECT{2, 2, Width() - 2, Height() - 2});
    DrawButton(canvas);
    if (!m_edit)
        DrawPlainItem(canvas);
}

void TskSkinCustomComboBox::DrawButton(TCanvas* canvas)
{
    const RECT area = ToRECT(m_buttonArea);
    if (!Skinned()) {
        DrawPlainPressable(canvas, area, m_buttonPressed && m_buttonHot, m_buttonHot, true);
        DrawArrowImage(canvas, area, Enabled() ? clBlack : clBtnShadow, 4);
        return;
    }
    TRect source = m_buttonPressed ? m_skin.DownButtonRect : m_buttonHot ? m_skin.ActiveButtonRect : TRect{};
    if (!Enabled() && !IsNullRect(m_skin.UnEnabledButtonRect))
        source = m_skin.UnEnabledButtonRect;
    if (!IsNullRect(source))
        CopyPictureRect(canvas, m_buttonArea, SkinPicture(), source);
}

void TskSkinCustomComboBox::DrawStretchedButton(TCanvas* canvas)
{
    TskSkinData* data = SkinData();
    const TskDataSkinButtonControl* entry = FindButtonEntry(data, {L"combobutton", L"editbutton", L"resizebutton"});
    const int width = RectWidth(m_buttonArea);
    const int height = RectHeight(m_buttonArea);
    if (!entry || width <= 0 || height <= 0)
        return;
    const TRect active = OrRect(entry->activeskinrect, entry->skinrect);
    const TRect source = m_buttonPressed ? OrRect(entry->downskinrect, active) : m_buttonHot ? active : entry->skinrect;
    TBitmap button;
    BuildButtonImage(data, *entry, source, &button, width, height);
    if (button.Width() == 0)
        return;
    TCanvas* bc = button.Canvas();
    const TColor color = m_buttonPressed ? entry->downfontcolor : m_buttonHot ? entry->activefontcolor : entry->fontcolor;
    const RECT whole{0, m_buttonPressed ? 2 : 0, width, height};
    if (IsNullRect(entry->menumarkerrect)) {
        if (Enabled())
            DrawArrowImage(bc, whole, color, 4);
    } else {
        const TRect marker = m_buttonPressed && !IsNullRect(entry->menumarkerdownrect) ? entry->menumarkerdownrect
                             : m_buttonHot && !IsNullRect(entry->menumarkeractiverect) ? entry->menumarkeractiverect
                                                                                         : entry->menumarkerrect;
        DrawMarkerPicture(bc, SkinPicture(), marker, entry->menumarkertransparentcolor, RECT{0, 0, width, height},
                          m_buttonPressed ? 1 : 0);
    }
    canvas->Draw(m_buttonArea.Left, m_buttonArea.Top, &button);
}

void TskSkinCustomComboBox::DrawPlainItem(TCanvas* target)
{
    const int width = RectWidth(m_itemArea);
    const int height = RectHeight(m_itemArea);
    if (width <= 0 || height <= 0)
        return;
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas* canvas = bitmap.Canvas();
    TFont* font = canvas->Font();
    SetFontFace(font, Font(), SkinTextCharset(SkinData(), DefaultFont()->Charset()));
    const bool focused = Focus();
    canvas->Brush()->SetColor(focused ? clHighlight : m_defaultColor);
    font->SetColor(focused ? clHighlightText : DefaultFont()->Color());
    const RECT whole{0, 0, width, height};
    canvas->FillRect(whole);
    DrawItemContent(canvas, RECT{2, 0, width - 2, height}, false);
    if (focused)
        DrawSkinFocusRect(canvas, whole);
    target->Draw(m_itemArea.Left, m_itemArea.Top, &bitmap);
}

void TskSkinCustomComboBox::DrawSkinImage(TBitmap* bitmap)
{
    CalcRects();
    m_drawState = Focus() ? ODS_FOCUS : 0;
    if (m_toolButtonStyle) {
        DrawSkinToolButton(bitmap);
        return;
    }
    const bool active = !IsNullRect(m_skin.ActiveSkinRect) && (m_mouseIn || Focus());
    TBitmap* picture = SkinPicture();
    if (m_useSkinSize) {
        if (active && picture) {
            TBitmap background;
            CreateHSkinImage(LTPoint().X, RectWidth(m_skin.ActiveSkinRect) - RTPoint().X, &background, picture,
                             m_skin.ActiveSkinRect, Width(), RectHeight(m_skin.ActiveSkinRect), StretchEffect());
            bitmap->Canvas()->Draw(0, 0, &background);
        } else {
            TskSkinCustomControl::DrawSkinImage(bitmap);
        }
        DrawButton(bitmap->Canvas());
        if (!m_edit)
            DrawSkinItem(bitmap);
        return;
    }
    if (picture) {
        const TRect inner = SkinClientRect();
        CreateStretchImage(bitmap, picture, active ? m_skin.ActiveSkinRect : SkinRect(), inner, true);
    }
    DrawStretchedButton(bitmap->Canvas());
    if (!m_edit)
        DrawStretchedSkinItem(bitmap);
}

void TskSkinCustomComboBox::DrawSkinItem(TBitmap* control)
{
    const int width = RectWidth(m_itemArea);
    if (width <= 0)
        return;
    int height = RectHeight(m_skin.ItemRect);
    if (height == 0)
        height = RectHeight(m_skin.FocusItemRect);
    if (height == 0)
        height = RectHeight(m_itemArea);
    const bool focused = Focus();
    const bool hot = m_mouseIn && !IsNullRect(m_skin.ActiveItemRect) && !IsNullRect(m_skin.ActiveSkinRect);
    TBitmap bitmap;
    const TRect& needed = focused ? m_skin.FocusItemRect : m_skin.ItemRect;
    if (IsNullRect(needed) || !SkinPicture()) {
        bitmap.SetSize(width, height);
        ::BitBlt(bitmap.Canvas()->Handle(), 0, 0, width, height, control->Canvas()->Handle(), m_itemArea.Left,
                 m_itemArea.Top, SRCCOPY);
    } else {
        const TRect& source = focused ? m_skin.FocusItemRect : hot ? m_skin.ActiveItemRect : m_skin.ItemRect;
        CreateHSkinImage(m_skin.ItemLeftOffset, m_skin.ItemRightOffset, &bitmap, SkinPicture(), source, width, height,
                         focused ? m_skin.FocusItemStretchEffect : m_skin.ItemStretchEffect);
    }
    TCanvas* canvas = bitmap.Canvas();
    RECT textRect = ToRECT(m_skin.ItemTextRect);
    textRect.right += width - (IsNullRect(m_skin.ItemRect) ? RectWidth(SkinClientRect()) : RectWidth(m_skin.ItemRect));
    SetItemFont(canvas, UseSkinFont());
    TColor color = focused ? m_skin.FocusFontColor
                   : m_mouseIn && !IsNullRect(m_skin.ActiveSkinRect) ? m_skin.ActiveFontColor
                                                                      : m_skin.FontColor;
    if (!Enabled())
        color = DisabledFontColor();
    canvas->Font()->SetColor(color);
    canvas->Brush()->SetStyle(bsClear);
    if (ShownIndex() >= 0 && !OnComboBoxDrawItem && focused && m_skin.ShowFocus)
        DrawSkinFocusRect(canvas, RECT{0, 0, bitmap.Width(), bitmap.Height()});
    DrawItemContent(canvas, textRect, false);
    control->Canvas()->Draw(m_itemArea.Left, m_itemArea.Top, &bitmap);
}

void TskSkinCustomComboBox::DrawStretchedSkinItem(TBitmap* control)
{
    const int width = RectWidth(m_itemArea);
    const int height = RectHeight(m_itemArea);
    if (width <= 0 || height <= 0)
        return;
    const bool focused = Focus();
    const bool hot = m_mouseIn && !IsNullRect(m_skin.ActiveItemRect) && !IsNullRect(m_skin.ActiveSkinRect);
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    const TRect& needed = focused ? m_skin.FocusItemRect : m_skin.ItemRect;
    const TRect& text = m_skin.ItemTextRect;
    if (IsNullRect(needed) || !SkinPicture()) {
        ::BitBlt(bitmap.Canvas()->Handle(), 0, 0, width, height, control->Canvas()->Handle(), m_itemArea.Left,
                 m_itemArea.Top, SRCCOPY);
    } else {
        auto adjusted = [&](const TRect& state, TRect inner) {
            const int dw = RectWidth(state) - RectWidth(m_skin.ItemRect);
            const int dh = RectHeight(state) - RectHeight(m_skin.ItemRect);
            if (dw < 0)
                inner.Right += dw;
            if (dh < 0)
                inner.Top += dh;
            return inner;
        };
        if (focused)
            CreateStretchImage(&bitmap, SkinPicture(), m_skin.FocusItemRect,
                               adjusted(m_skin.FocusItemRect, TRect{text.Left + 1, text.Top + 1, text.Right - 1, text.Bottom - 1}),
                               true);
        else if (hot)
            CreateStretchImage(&bitmap, SkinPicture(), m_skin.ActiveItemRect, adjusted(m_skin.ActiveItemRect, text), true);
        else
            CreateStretchImage(&bitmap, SkinPicture(), m_skin.ItemRect, text, true);
    }
    TCanvas* canvas = bitmap.Canvas();
    RECT textRect = ToRECT(text);
    textRect.right += width - (IsNullRect(m_skin.ItemRect) ? RectWidth(SkinClientRect()) : RectWidth(m_skin.ItemRect));
    textRect.bottom += Height() - RectHeight(SkinRect());
    SetItemFont(canvas, UseSkinFont());
    canvas->Font()->SetColor(focused ? m_skin.FocusFontColor
                             : m_mouseIn && !IsNullRect(m_skin.ActiveSkinRect) ? m_skin.ActiveFontColor
                                                                                : m_skin.FontColor);
    canvas->Brush()->SetStyle(bsClear);
    if (ShownIndex() >= 0 && !OnComboBoxDrawItem && focused && m_skin.ShowFocus)
        DrawSkinFocusRect(canvas, RECT{0, 0, width, height});
    DrawItemContent(canvas, textRect, false);
    control->Canvas()->Draw(m_itemArea.Left, m_itemArea.Top, &bitmap);
}

void TskSkinCustomComboBox::DrawPlainToolButton(TCanvas* canvas)
{
    const RECT whole{0, 0, Width(), Height()};
    const bool hot = m_mouseIn || Focus();
    DrawPlainPressable(canvas, whole, m_droppedDown, hot, true);
    const int down = m_droppedDown ? 2 : 0;
    const RECT textRect{2 + down, 2 + down, Width() - 17, Height() - 2};
    canvas->Font()->Assign(DefaultFont());
    canvas->Brush()->SetStyle(bsClear);
    DrawItemContent(canvas, textRect, true);
    DrawTrackArrowImage(canvas, RECT{Width() - kMarkerWidth + down, down, Width(), Height()}, canvas->Font()->Color());
}

void TskSkinCustomComboBox::DrawSkinToolButton(TBitmap* bitmap)
{
    TskSkinData* data = SkinData();
    const TskDataSkinButtonControl* entry = FindButtonEntry(data, {L"resizetoolbutton", L"resizebutton"});
    if (!entry)
        return;
    const bool hot = m_mouseIn || Focus();
    const TRect source = m_droppedDown ? OrRect(entry->downskinrect, entry->skinrect)
                         : hot         ? OrRect(entry->activeskinrect, entry->skinrect)
                                       : entry->skinrect;
    TBitmap face;
    BuildButtonImage(data, *entry, source, &face, Width(), Height());
    TCanvas* canvas = bitmap->Canvas();
    if (face.Width() > 0)
        canvas->Draw(0, 0, &face);
    const int down = m_droppedDown ? 2 : 0;
    const RECT textRect{2 + down, 2 + down, Width() - 17, Height() - 2};
    TFont* font = canvas->Font();
    if (UseSkinFont()) {
        font->SetName(entry->fontname);
        font->SetStyle(entry->fontstyle);
        font->SetHeight(entry->fontheight);
    } else {
        font->Assign(DefaultFont());
    }
    font->SetCharset(SkinTextCharset(data, DefaultFont()->Charset()));
    const TColor color = m_droppedDown ? entry->downfontcolor
                         : hot         ? entry->activefontcolor
                         : Enabled()   ? entry->fontcolor
                                       : entry->disabledfontcolor;
    font->SetColor(color);
    canvas->Brush()->SetStyle(bsClear);
    DrawItemContent(canvas, textRect, true);
    const RECT marker{Width() - kMarkerWidth + down, down, Width(), Height()};
    if (!IsNullRect(entry->menumarkerrect)) {
        const TRect picture = m_droppedDown ? OrRect(entry->menumarkerdownrect, OrRect(entry->menumarkeractiverect, entry->menumarkerrect))
                              : m_mouseIn && !IsNullRect(entry->menumarkeractiverect) ? entry->menumarkeractiverect
                                                                                       : entry->menumarkerrect;
        DrawMarkerPicture(canvas, SkinPicture(), picture, entry->menumarkertransparentcolor, marker, 0);
    } else {
        DrawTrackArrowImage(canvas, marker, m_droppedDown ? static_cast<TColor>(entry->downfontcolor) : color);
    }
}
