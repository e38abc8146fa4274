// The drawing of a skinned menu item: the skin's look (background strip, text, shortcut, arrow,
// image or glyph, morph and frame animation) and the plain look of system colours.
#include "skin/menus/SkinMenuItem.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/ResourceStrData.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinObjectImages.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuGeometry.h"
#include "skin/menus/SkinPopupParts.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/ShortCut.h"

#include <memory>

namespace {

constexpr TColor kPlainLitFill = static_cast<TColor>(13811126);  // RGB(182, 189, 210)
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER;

// The captions' format: centred, and reading right to left when the engine's form does.
UINT TextFormat(TskSkinPopupWindow* level)
{
    TForm* form = level->Engine() ? level->Engine()->Form() : nullptr;
    return form ? form->DrawTextBiDiModeFlags(kTextFormat) : kTextFormat;
}

bool IsHeaderCaption(const TMenuItem* item)
{
    const String& caption = item->Caption();
    return !item->Enabled() && caption.size() > 1 && caption.front() == L'-' && caption.back() == L'-';
}

// The character set of the skin's texts when it has a string table, else the font's own.
void ApplySkinCharset(TFont* font, TskSkinData* data, TFont* fallback)
{
    if (data && data->ResourceStrData())
        font->SetCharset(data->ResourceStrData()->CharSet());
    else
        font->SetCharset(fallback->Charset());
}

// The caption between left and right, centred on the text rectangle's height, and the shortcut
// right-aligned to `right` at the same height.
void DrawCaptionAndShortCut(TCanvas* canvas, TMenuItem* item, const TRect& textRect, int left, int right,
                            UINT format)
{
    RECT measured{left, textRect.Top, right, textRect.Bottom};
    DrawWideText(canvas, item->Caption(), measured, DT_CALCRECT | DT_SINGLELINE);
    const int height = measured.bottom - measured.top;
    const int top = textRect.Top + (RectHeight(textRect) - height) / 2;
    RECT caption{measured.left, top, measured.right + 2, top + height};
    DrawWideText(canvas, item->Caption(), caption, format | DT_SINGLELINE);
    if (item->ShortCut() == scNone)
        return;
    const String text = ShortCutToText(item->ShortCut());
    RECT size{0, 0, right, 0};
    DrawWideText(canvas, text, size, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    RECT shortCut{right - (size.right - size.left) - 2, top, right, top + height};
    DrawWideText(canvas, text, shortCut, format | DT_SINGLELINE | DT_NOPREFIX);
}

// The item's image (its own bitmap, or the menu's image list); with Checked a frame around it.
bool DrawItemImage(TCanvas* canvas, TskSkinPopupWindow* level, TMenuItem* item, const TRect& textRect,
                   const TRect* imageRect, TColor color)
{
    TCustomImageList* images = level->Images();
    const bool hasBitmap = item->HasBitmap();
    const bool hasListImage = images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count();
    if (!hasBitmap && !hasListImage)
        return false;
    const int width = hasBitmap ? item->Bitmap()->Width() : images->Width();
    const int height = hasBitmap ? item->Bitmap()->Height() : images->Height();
    int x = textRect.Left + 2;
    int y = textRect.Top + RectHeight(textRect) / 2 - height / 2;
    if (imageRect) {
        x = imageRect->Left + (RectWidth(*imageRect) - width) / 2;
        y = imageRect->Top + (RectHeight(*imageRect) - height) / 2;
    }
    if (item->Checked()) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(color);
        canvas->Rectangle(x - 1, y - 1, x + width + 1, y + height + 1);
    }
    if (hasBitmap)
        canvas->Draw(x, y, item->Bitmap());
    else
        images->Draw(canvas, x, y, item->ImageIndex(), item->Enabled());
    return true;
}

// The caption-button glyphs of the system menu's items, by item name.
bool DrawNamedGlyph(TCanvas* canvas, const String& name, int x, int y, TColor color)
{
    if (name == L"DSF_CLOSE" || name == L"TRAY_DSF_CLOSE")
        DrawCloseImage(canvas, x, y, color);
    else if (name == L"DSF_MINITEM")
        DrawMinimizeImage(canvas, x, y, color);
    else if (name == L"DSF_MAXITEM")
        DrawMaximizeImage(canvas, x, y, color);
    else if (name == L"DSF_RESTORE" || name == L"TRAY_DSF_RESTORE")
        DrawRestoreImage(canvas, x, y, color);
    else if (name == L"DSF_ROLLUP")
        DrawRollUpImage(canvas, x, y, color);
    else if (name == L"DSF_MINTOTRAY")
        DrawTrayImage(canvas, x, y, color);
    else
        return false;
    return true;
}

TskDataSkinLabelControl* HeaderControl(TskSkinData* data, TBitmap*& picture)
{
    picture = nullptr;
    if (!data)
        return nullptr;
    int index = data->GetControlIndex(L"menuheader");
    if (index < 0)
        index = data->GetControlIndex(L"label");
    if (index < 0)
        return nullptr;
    auto* label = dynamic_cast<TskDataSkinLabelControl*>(data->ControlList()[static_cast<size_t>(index)].get());
    if (label)
        picture = data->ActivePicture(label->pictureindex);
    return label;
}

}  // namespace

void DrawMenuCheckGlyph(TCanvas* canvas, int x, int y, TColor color)
{
    canvas->Pen()->SetColor(color);
    for (int i = 0; i < 3; ++i) {
        canvas->MoveTo(x, y + 5 - i);
        canvas->LineTo(x + 2, y + 7 - i);
        canvas->LineTo(x + 7, y + 2 - i);
    }
}

void DrawMenuArrowGlyph(TCanvas* canvas, int x, int y, TColor color)
{
    canvas->Pen()->SetColor(color);
    for (int i = 0; i < 4; ++i) {
        canvas->MoveTo(x + i, y + i);
        canvas->LineTo(x + i, y + 7 - i);
    }
}

void DrawMenuRadioGlyph(TCanvas* canvas, int x, int y, TColor color)
{
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Ellipse(x, y, x + 6, y + 6);
}

void DrawMenuHeader(TCanvas* canvas, const TRect& rect, const String& caption, TskSkinPopupWindow* level)
{
    if (!level->PopupSkinEntry())
        return;
    TBitmap* picture = nullptr;
    TskDataSkinLabelControl* label = HeaderControl(level->SkinData(), picture);
    if (!label || !picture || IsNullRect(label->skinrect))
        return;
    TBitmap image;
    CreateLabelRowImage(&image, *label, picture, RectWidth(rect), canvas->Font()->Charset());
    RECT textRect{0, label->clientrect.Top, image.Width(), image.Height()};
    DrawWideText(image.Canvas(), caption.substr(1, caption.size() - 2), textRect, TextFormat(level) | DT_SINGLELINE);
    canvas->Draw(rect.Left, rect.Top + (RectHeight(rect) - image.Height()) / 2, &image);
}

void TskSkinMenuItem::DrawSkinGlyph(TCanvas* canvas, const TRect& box, const TRect& rect)
{
    if (!m_picture || IsNullRect(rect))
        return;
    TBitmap glyph;
    glyph.SetSize(RectWidth(rect), RectHeight(rect));
    ::BitBlt(glyph.Canvas()->Handle(), 0, 0, glyph.Width(), glyph.Height(), m_picture->Canvas()->Handle(), rect.Left,
             rect.Top, SRCCOPY);
    glyph.SetTransparent(true);
    const int x = box.Left + std::max(0, (RectWidth(box) - glyph.Width()) / 2);
    const int y = box.Top + std::max(0, (RectHeight(box) - glyph.Height()) / 2);
    canvas->Draw(x, y, &glyph);
}

void TskSkinMenuItem::Output(TCanvas* canvas, TBitmap* image)
{
    if (m_level->BlendsWithScreen() && m_level->ScreenEffectImage()) {
        TskEffectBmp effect(image->Handle());
        const RECT whole{0, 0, effect.Width(), effect.Height()};
        effect.MorphRect(m_level->ScreenEffectImage(), whole, 1.0L - m_level->LevelAlphaBlendValue() / 255.0L,
                         ItemRect.Left, ItemRect.Top);
        effect.Draw(canvas->Handle(), ItemRect.Left, ItemRect.Top);
        return;
    }
    canvas->Draw(ItemRect.Left, ItemRect.Top, image);
}

void TskSkinMenuItem::Draw(TCanvas* canvas)
{
    if (!Visible)
        return;
    if (!m_skinEntry) {
        DrawDefault(canvas);
        return;
    }
    TBitmap image;
    if (IsSeparator()) {
        if (m_picture && !IsNullRect(m_skinEntry->dividerrect)) {
            CreateHSkinImage(m_skinEntry->dividerleftoffset, m_skinEntry->dividerrightoffset, &image, m_picture,
                             m_skinEntry->dividerrect, RectWidth(ItemRect), RectHeight(ItemRect),
                             m_skinEntry->dividerstretcheffect);
        } else {
            image.SetSize(RectWidth(ItemRect), RectHeight(ItemRect));
            image.Canvas()->Brush()->SetColor(clWindow);
            image.Canvas()->FillRect({0, 0, image.Width(), image.Height()});
        }
        Output(canvas, &image);
        return;
    }
    const bool lit = Active || Down;
    if (EnableAnimation() && FrameIndex > 0 && FrameIndex <= m_skinEntry->framecount) {
        CreateItemImage(&image, lit, true);
    } else if (!EnableMorphing() || (lit && m_morphKf >= 1) || (!lit && m_morphKf <= 0)) {
        CreateItemImage(&image, lit, false);
    } else {
        TBitmap active;
        CreateItemImage(&image, false, false);
        CreateItemImage(&active, true, false);
        TskEffectBmp normal(image.Handle());
        TskEffectBmp target(active.Handle());
        MorphImage(normal, target, m_skinEntry->morphkind, m_morphKf);
        if (m_level->BlendsWithScreen() && m_level->ScreenEffectImage()) {
            const RECT whole{0, 0, normal.Width(), normal.Height()};
            normal.MorphRect(m_level->ScreenEffectImage(), whole, 1.0L - m_level->LevelAlphaBlendValue() / 255.0L,
                             ItemRect.Left, ItemRect.Top);
        }
        normal.Draw(canvas->Handle(), ItemRect.Left, ItemRect.Top);
        return;
    }
    Output(canvas, &image);
}

void TskSkinMenuItem::CreateItemImage(TBitmap* bitmap, bool lit, bool asFrame)
{
    const TskDataSkinMenuItem& entry = *m_skinEntry;
    TRect source = lit ? m_activeSkinRect : m_skinRect;
    bool stretch = lit ? entry.stretcheffect : entry.inactivestretcheffect;
    if (asFrame) {
        source = AnimationFrameRect(entry.animateskinrect, entry.skinrect, entry.framecount, FrameIndex);
        if (!lit && !entry.inactivestretcheffect)
            stretch = entry.stretcheffect;
    }
    const int width = RectWidth(ItemRect);
    const int height = RectHeight(ItemRect);
    TBitmap* background = m_level->BackgroundImage();
    if (!lit && entry.inactivetransparent && background) {
        bitmap->SetSize(width, height);
        ::BitBlt(bitmap->Canvas()->Handle(), 0, 0, width, height, background->Canvas()->Handle(), ItemRect.Left,
                 ItemRect.Top, SRCCOPY);
    } else if (m_picture && !IsNullRect(source)) {
        CreateHSkinImage(entry.itemleftoffset, entry.itemrightoffset, bitmap, m_picture, source, width, height,
                         stretch);
    } else {
        // No skin picture to cut from: the skin's text layout on a plain background.
        bitmap->SetSize(width, height);
        bitmap->Canvas()->Brush()->SetColor(lit ? kPlainLitFill : clWindow);
        bitmap->Canvas()->FillRect({0, 0, width, height});
    }

    TskSkinMenu* engine = m_level->Engine();
    int imageColumn = m_level->Images() ? m_level->ImageColumnWidth() : 16;
    const bool hasImageRect = !IsNullRect(entry.imagerect);
    if (hasImageRect)
        imageColumn = 0;
    const TRect text = MenuItemTextRect(entry.textrect, entry.skinrect, bitmap->Width());

    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    TFont* font = canvas->Font();
    if (engine->UseSkinFont()) {
        font->SetName(entry.fontname);
        font->SetStyle(entry.fontstyle);
        font->SetHeight(entry.fontheight);
        font->SetCharset(engine->DefMenuItemFont()->Charset());
    } else {
        font->Assign(engine->DefMenuItemFont());
    }
    ApplySkinCharset(font, m_level->SkinData(), engine->DefMenuItemFont());
    TColor color = static_cast<TColor>(lit ? entry.activefontcolor
                                           : (m_menuItem->Enabled() ? entry.fontcolor : entry.unenabledfontcolor));
    font->SetColor(color);

    if (m_menuItem->OnDrawItem) {
        m_menuItem->OnDrawItem(this, canvas, ToRECT(text), lit);
        return;
    }
    if (IsHeaderCaption(m_menuItem)) {
        DrawMenuHeader(canvas, {0, 0, bitmap->Width(), bitmap->Height()}, m_menuItem->Caption(), m_level);
        return;
    }
    DrawCaptionAndShortCut(canvas, m_menuItem, text, text.Left + imageColumn, text.Right - 16, TextFormat(m_level));
    if (HasSubItems()) {
        if (IsNullRect(entry.arrowimagerect)) {
            DrawMenuArrowGlyph(canvas, text.Right - 7, text.Top + RectHeight(text) / 2 - 4, color);
        } else {
            const TRect box{text.Right - RectWidth(entry.arrowimagerect) - 5, text.Top, text.Right, text.Bottom};
            DrawSkinGlyph(canvas, box, lit ? entry.activearrowimagerect : entry.arrowimagerect);
        }
    }
    if (entry.useimagecolor)
        color = static_cast<TColor>(lit ? entry.activeimagecolor : entry.imagecolor);
    if (DrawItemImage(canvas, m_level, m_menuItem, text, hasImageRect ? &entry.imagerect : nullptr, color))
        return;
    int glyphX = text.Left + 2;
    int glyphY = text.Top + RectHeight(text) / 2 - 4;
    if (hasImageRect) {
        glyphX = entry.imagerect.Left + RectWidth(entry.imagerect) / 2 - 4;
        glyphY = entry.imagerect.Top + RectHeight(entry.imagerect) / 2 - 4;
    }
    if (DrawNamedGlyph(canvas, m_menuItem->Name(), glyphX, glyphY, color) || !m_menuItem->Checked())
        return;
    const TRect box = hasImageRect ? entry.imagerect
                                   : TRect{entry.textrect.Left + 2, entry.textrect.Top, entry.textrect.Left + 16,
                                           entry.textrect.Bottom};
    if (m_menuItem->RadioItem()) {
        if (IsNullRect(entry.radioimagerect))
            DrawMenuRadioGlyph(canvas, glyphX, glyphY + 1, color);
        else
            DrawSkinGlyph(canvas, box, lit ? entry.activeradioimagerect : entry.radioimagerect);
    } else if (IsNullRect(entry.checkimagerect)) {
        DrawMenuCheckGlyph(canvas, glyphX, glyphY, color);
    } else {
        DrawSkinGlyph(canvas, box, lit ? entry.activecheckimagerect : entry.checkimagerect);
    }
}

void TskSkinMenuItem::DrawDefault(TCanvas* canvas)
{
    const int width = RectWidth(ItemRect);
    const int height = RectHeight(ItemRect);
    TBitmap image;
    image.SetSize(width, height);
    TCanvas* target = image.Canvas();
    TskSkinMenu* engine = m_level->Engine();
    target->Font()->Assign(engine->DefMenuItemFont());
    ApplySkinCharset(target->Font(), m_level->SkinData(), engine->DefMenuItemFont());
    const int imageColumn = m_level->Images() ? m_level->ImageColumnWidth() : 19;
    const bool lit = (Active || Down) && !IsSeparator();
    TColor color = clWindowText;
    if (lit) {
        const RECT whole{0, 0, width, height};
        target->Frame3D(whole, clNavy, clNavy, 1);
        target->Brush()->SetColor(kPlainLitFill);
        target->FillRect({1, 1, width - 1, height - 1});
    } else {
        target->Brush()->SetColor(clBtnFace);
        target->FillRect({0, 0, imageColumn, height});
        target->Brush()->SetColor(clWindow);
        target->FillRect({imageColumn, 0, width, height});
        if (!m_menuItem->Enabled())
            color = clBtnShadow;
    }
    target->Font()->SetColor(color);
    target->Brush()->SetStyle(bsClear);
    if (IsSeparator()) {
        target->Frame3D({imageColumn, height / 2, width, height / 2 + 1}, clBtnShadow, clBtnShadow, 1);
        Output(canvas, &image);
        return;
    }
    const TRect r{2, 2, width - 2, height - 2};
    const int middle = r.Top + RectHeight(r) / 2;
    DrawCaptionAndShortCut(target, m_menuItem, r, r.Left + imageColumn, r.Right - 19, TextFormat(m_level));
    if (HasSubItems())
        DrawMenuArrowGlyph(target, r.Right - 7, middle - 4, color);
    if (!DrawItemImage(target, m_level, m_menuItem, r, nullptr, color) &&
        !DrawNamedGlyph(target, m_menuItem->Name(), r.Left + 2, middle - 4, color) && m_menuItem->Checked()) {
        if (m_menuItem->RadioItem())
            DrawMenuRadioGlyph(target, r.Left + 3, middle - 3, color);
        else
            DrawMenuCheckGlyph(target, r.Left + 3, middle - 4, color);
    }
    Output(canvas, &image);
}
