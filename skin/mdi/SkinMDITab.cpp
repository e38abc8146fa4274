// One tab's picture, drawn into a bitmap of the tab's size and copied to its place: the plain look,
// the skin's tab at the skin's height (3 parts) or stretched to the bar's (9 parts), or a skinned
// "resizebutton"; then the caption cut to fit and the close button.
#include "skin/mdi/SkinMDITab.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinTextFont.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinObjectImages.h"
#include "skin/mdi/SkinMDITabsBar.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"

namespace {

constexpr TColor kHotFill = static_cast<TColor>(0x00D2BDB6);
constexpr TColor kActiveFill = static_cast<TColor>(0x00B59385);
constexpr int kPlainCloseSize = 14;

TPoint Moved(TPoint p, int dx, int dy) { return {p.X + dx, p.Y + dy}; }

// A "resizebutton"-like entry's state picture and font colour: pressed for the active tab (or a
// pressed close button), lit for a hot one.
struct TButtonState {
    TRect source;
    int color;
};

TButtonState ButtonState(const TskDataSkinButtonControl& entry, bool down, bool lit)
{
    const TRect active = IsNullRect(entry.activeskinrect) ? entry.skinrect : entry.activeskinrect;
    const TRect pressed = IsNullRect(entry.downskinrect) ? active : entry.downskinrect;
    if (down)
        return {pressed, entry.downfontcolor};
    if (lit)
        return {active, entry.activefontcolor};
    return {entry.skinrect, entry.fontcolor};
}

// The entry's state picture at width x height into bitmap, its nine parts moved with the size.
void DrawButtonEntry(TBitmap* bitmap, const TskDataSkinButtonControl& entry, TBitmap* picture, const TRect& source,
                     int width, int height)
{
    const int dx = width - RectWidth(entry.skinrect), dy = height - RectHeight(entry.skinrect);
    const TRect& cl = entry.clientrect;
    CreateSkinImage(entry.lefttoppoint, entry.righttoppoint, entry.leftbottompoint, entry.rightbottompoint, cl,
                    entry.lefttoppoint, Moved(entry.righttoppoint, dx, 0), Moved(entry.leftbottompoint, 0, dy),
                    Moved(entry.rightbottompoint, dx, dy), {cl.Left, cl.Top, cl.Right + dx, cl.Bottom + dy}, bitmap,
                    picture, source, width, height, true, entry.leftstretch, entry.topstretch, entry.rightstretch,
                    entry.bottomstretch, entry.stretcheffect, static_cast<int>(entry.stretchtype));
}

TskDataSkinButtonControl* ButtonEntry(TskSkinData* skinData, const wchar_t* name)
{
    return dynamic_cast<TskDataSkinButtonControl*>(SkinEntryAt(skinData, SkinEntryIndexOf(skinData, name)));
}

}  // namespace

void TskMDITab::Draw(TCanvas* canvas)
{
    const int width = RectWidth(TabRect), height = RectHeight(TabRect);
    if (width <= 0 || height <= 0 || !canvas)
        return;
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    // A look whose picture the skin lacks draws nothing: the bar's background stays.
    bool drawn = true;
    if (Bar->Skinned() && Bar->TabKind() == sktkButton)
        drawn = DrawAsButton(&bitmap);
    else if (Bar->Skinned() && !Bar->UseSkinSize())
        drawn = DrawStretched(&bitmap);
    else
        DrawPlainOrSkin(&bitmap);
    if (drawn)
        canvas->Draw(TabRect.Left, TabRect.Top, &bitmap);
}

void TskMDITab::SelectSkinFont(TCanvas* canvas, int color)
{
    SelectSkinTextFont(canvas, Bar->TabSkin(), Bar->UseSkinFont(), Bar->DefaultFont(), Bar->SkinData());
    canvas->Font()->SetColor(static_cast<TColor>(color));
    canvas->Brush()->SetStyle(bsClear);
}

void TskMDITab::DrawCaption(TCanvas* canvas, RECT text)
{
    if (Bar->OnTabGetDrawParamsEvent)
        Bar->OnTabGetDrawParamsEvent(this, canvas);
    String caption = Child->Caption();
    FitWideTextToWidth(canvas, caption, text.right - text.left);
    DrawWideText(canvas, caption, text, Bar->DrawTextBiDiModeFlags(DT_CENTER | DT_VCENTER | DT_SINGLELINE) | DT_NOPREFIX);
}

void TskMDITab::DrawPlainOrSkin(TBitmap* bitmap)
{
    TCanvas* canvas = bitmap->Canvas();
    const TskTabSkin& s = Bar->TabSkin();
    const bool hot = MouseIn && !Active;
    const bool skinned = Bar->Skinned() && s.Picture;
    if (!skinned) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(hot ? kHotFill : Active ? kActiveFill : clBtnFace);
        canvas->FillRect({0, 0, bitmap->Width(), bitmap->Height()});
        canvas->SetFont(Bar->DefaultFont());
        canvas->Font()->SetCharset(SkinTextCharset(Bar->SkinData(), Bar->DefaultFont()->Charset()));
        canvas->Brush()->SetStyle(bsClear);
    } else {
        const TRect source = hot ? s.MouseInTabRect : Active ? s.ActiveTabRect : s.TabRect;
        CreateHSkinImage(s.TabLeftOffset, s.TabRightOffset, bitmap, s.Picture, source, bitmap->Width(),
                         RectHeight(source), s.TabStretchEffect);
        SelectSkinFont(canvas, hot ? s.MouseInFontColor : Active ? s.ActiveFontColor : s.fontcolor);
    }
    if (skinned && !Bar->ShowCloseButtons())
        DrawCaption(canvas, {s.TabLeftOffset, 0, bitmap->Width() - s.TabRightOffset, bitmap->Height()});
    else
        DrawCaptionAndCloseButton(bitmap);
}

bool TskMDITab::DrawStretched(TBitmap* bitmap)
{
    const TskTabSkin& s = Bar->TabSkin();
    if (!s.Picture)
        return false;
    const bool hot = MouseIn && !Active;
    if (Active)
        bitmap->SetSize(bitmap->Width(), bitmap->Height() + Bar->ActiveExtraHeight());
    const TRect source = hot ? s.MouseInTabRect : Active ? s.ActiveTabRect : s.TabRect;
    const int m = RectHeight(s.TabRect) / 4;
    CreateStretchImage(bitmap, s.Picture, source,
                       {s.TabLeftOffset, m, RectWidth(source) - s.TabRightOffset, RectHeight(source) - m}, true);
    TCanvas* canvas = bitmap->Canvas();
    SelectSkinFont(canvas, hot ? s.MouseInFontColor : Active ? s.ActiveFontColor : s.fontcolor);
    DrawCaptionAndCloseButton(bitmap);
    return true;
}

// The caption 2 pixels in from the edges, or beside the close button at the right.
void TskMDITab::DrawCaptionAndCloseButton(TBitmap* bitmap)
{
    const int w = bitmap->Width(), h = bitmap->Height();
    if (!Bar->ShowCloseButtons()) {
        DrawCaption(bitmap->Canvas(), {2, 0, w - 2, h});
        return;
    }
    const RECT text{2, 0, w - Bar->CloseButtonSize() - 5, h};
    DrawCaption(bitmap->Canvas(), text);
    DrawCloseButton(bitmap->Canvas(), {text.right, 0, w, h});
}

bool TskMDITab::DrawAsButton(TBitmap* bitmap)
{
    TskDataSkinButtonControl* entry = ButtonEntry(Bar->SkinData(), L"resizebutton");
    TBitmap* picture = entry ? SkinPictureAt(Bar->SkinData(), entry->pictureindex) : nullptr;
    const int w = bitmap->Width(), h = bitmap->Height();
    if (!picture || IsNullRect(entry->skinrect) || w <= 0 || h <= 0)
        return false;
    const TButtonState state = ButtonState(*entry, Active, MouseIn);
    DrawButtonEntry(bitmap, *entry, picture, state.source, w, h);
    TCanvas* canvas = bitmap->Canvas();
    SelectSkinFont(canvas, state.color);
    const int dx = w - RectWidth(entry->skinrect), dy = h - RectHeight(entry->skinrect);
    RECT text{entry->clientrect.Left, entry->clientrect.Top, entry->clientrect.Right + dx, entry->clientrect.Bottom + dy};
    RECT close{};
    if (Bar->ShowCloseButtons()) {
        text.right -= Bar->CloseButtonSize() + 3;
        close = {text.right, 0, text.right + Bar->CloseButtonSize() + 3, h};
    }
    const int textHeight = WideTextHeight(canvas, Child->Caption().empty() ? String(L"Wg") : Child->Caption());
    if (text.bottom - text.top < textHeight) {
        text.top = (h - textHeight) / 2;
        text.bottom = text.top + textHeight;
    }
    DrawCaption(canvas, text);
    if (Bar->ShowCloseButtons())
        DrawCloseButton(canvas, close);
    return true;
}

void TskMDITab::DrawCloseButton(TCanvas* canvas, const RECT& area)
{
    const int middle = area.top + (area.bottom - area.top) / 2;
    CloseButtonRect = {};
    if (!Bar->Skinned()) {
        CloseButtonRect = {area.left, middle - kPlainCloseSize / 2, area.left + kPlainCloseSize,
                           middle - kPlainCloseSize / 2 + kPlainCloseSize};
        DrawCloseImage(canvas, CloseButtonRect.Left + 2, CloseButtonRect.Top + 2, CloseMouseIn ? clWhite : clBlack);
    } else if (!IsNullRect(Bar->TabSkin().CloseButtonRect)) {
        DrawSkinCloseButton(canvas, area);
    } else {
        DrawToolButtonCloseButton(canvas, area);
    }
}

void TskMDITab::DrawSkinCloseButton(TCanvas* canvas, const RECT& area)
{
    const TskTabSkin& s = Bar->TabSkin();
    if (!s.Picture)
        return;
    const TRect source = CloseMouseDown && CloseMouseIn ? s.CloseButtonDownRect
                         : CloseMouseIn                ? s.CloseButtonActiveRect
                                                       : s.CloseButtonRect;
    const int w = RectWidth(source), h = RectHeight(source);
    const int top = area.top + (area.bottom - area.top) / 2 - h / 2;
    CloseButtonRect = {area.left, top, area.left + w, top + h};
    if (!s.ButtonTransparent) {
        CopyPictureRect(canvas, CloseButtonRect, s.Picture, source);
        return;
    }
    TBitmap image;
    image.SetSize(w, h);
    CopyPictureRect(image.Canvas(), {0, 0, w, h}, s.Picture, source);
    image.SetTransparentColor(static_cast<TColor>(s.ButtonTransparentColor));
    image.SetTransparent(true);
    canvas->Draw(CloseButtonRect.Left, CloseButtonRect.Top, &image);
}

// A skin without close pictures: a small square of its "resizetoolbutton" with the close glyph.
void TskMDITab::DrawToolButtonCloseButton(TCanvas* canvas, const RECT& area)
{
    TskDataSkinButtonControl* entry = ButtonEntry(Bar->SkinData(), L"resizetoolbutton");
    TBitmap* picture = entry ? SkinPictureAt(Bar->SkinData(), entry->pictureindex) : nullptr;
    const int size = Bar->CloseButtonSize();
    if (!picture || IsNullRect(entry->skinrect) || size <= 0)
        return;
    const TButtonState state = ButtonState(*entry, CloseMouseDown && CloseMouseIn, CloseMouseIn);
    TBitmap image;
    image.SetPixelFormat(pf24bit);
    DrawButtonEntry(&image, *entry, picture, state.source, size, size);
    DrawCloseImage(image.Canvas(), image.Width() / 2 - 5, image.Height() / 2 - 5, static_cast<TColor>(state.color));
    const int top = area.top + (area.bottom - area.top) / 2 - size / 2;
    CloseButtonRect = {area.left, top, area.left + size, top + size};
    canvas->Draw(CloseButtonRect.Left, CloseButtonRect.Top, &image);
}
