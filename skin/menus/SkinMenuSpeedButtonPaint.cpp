// The menu button's pictures: the split drawings of the plain tool-button entries (a main part and
// a 15-pixel track part with the drop-down marker), the dedicated menu-button entry with its track
// rectangle, the new-style drawing from the resize entries, the flat idle look and the plain look.
#include "skin/menus/SkinMenuSpeedButton.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "skin/menus/SkinImagesMenu.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace {

constexpr int kZone = 15;

// Rectangle r of the entry's picture at size width x height: the corner points and the client
// rectangle moved by what the size differs from the entry's skin rectangle.
void DrawEntryAtSize(TBitmap* dest, TBitmap* picture, const TskControlGeometry& g, const TRect& r, int width, int height)
{
    if (!picture || IsNullRect(r) || width <= 0 || height <= 0)
        return;
    const int dx = width - RectWidth(g.SkinRect);
    const int dy = height - RectHeight(g.SkinRect);
    const TPoint rt{g.RTPoint.X + dx, g.RTPoint.Y};
    const TPoint lb{g.LBPoint.X, g.LBPoint.Y + dy};
    const TPoint rb{g.RBPoint.X + dx, g.RBPoint.Y + dy};
    const TRect cl{g.ClRect.Left, g.ClRect.Top, g.ClRect.Right + dx, g.ClRect.Bottom + dy};
    CreateSkinImage(g.LTPoint, g.RTPoint, g.LBPoint, g.RBPoint, g.ClRect, g.LTPoint, rt, lb, rb, cl, dest, picture, r,
                    width, height, true, g.LeftStretch, g.TopStretch, g.RightStretch, g.BottomStretch, g.StretchEffect,
                    g.StretchType);
}

void DrawAt(TBitmap* bitmap, const TRect& part, const std::function<void(TBitmap*)>& draw)
{
    if (IsNullRect(part))
        return;
    TBitmap piece;
    piece.SetSize(RectWidth(part), RectHeight(part));
    draw(&piece);
    bitmap->Canvas()->Draw(part.Left, part.Top, &piece);
}

}  // namespace

bool TskSkinMenuSpeedButton::DrawImagesMenuImage(TCanvas* canvas, const RECT& area, bool pressed)
{
    if (!m_skinImagesMenu || !m_useImagesMenuImage)
        return false;
    TskImagesMenuItem* item = m_skinImagesMenu->GetSelectedItem();
    if (!item)
        return false;
    const String caption = m_useImagesMenuCaption ? item->Caption() : CaptionText();
    DrawImageAndText(canvas, area, Margin(), Spacing(), Layout(), caption, item->ImageIndex(),
                     m_skinImagesMenu->Images(), pressed, Enabled(), m_showColorBar, m_colorValue);
    return true;
}

void TskSkinMenuSpeedButton::Paint()
{
    if (MouseIn() || Down() || m_menuOpen || !Flat()) {
        TskSkinSpeedButton::Paint();
        return;
    }
    if (Width() < 1 || Height() < 1)
        return;
    LoadSkinEntry();
    if (Skinned()) {
        int width = Width();
        int height = Height();
        FitToSkin(width, height);
    }
    PaintFlatIdle();
}

void TskSkinMenuSpeedButton::PaintFlatIdle()
{
    // Straight onto what lies under the button.
    TCanvas* canvas = Canvas();
    const bool ownEntry = Skinned() && !PlainEntryName();
    const TRect zone = TrackZone();
    const bool bottomZone = m_newStyle && m_trackPosition == sktpBottom;
    RECT content = ClientRect();
    if (ownEntry)
        content = ToRECT(NewClRect());
    else if (bottomZone)
        content.bottom -= kZone;
    else
        content.right -= kZone;
    SetCaptionFont(canvas, Skinned() && UseSkinFont());
    const auto* colors = Skinned() ? &SkinData()->SkinColors() : nullptr;
    if (!Enabled())
        canvas->Font()->SetColor(clBtnShadow);
    else if (colors && UseSkinFontColor())
        canvas->Font()->SetColor(static_cast<TColor>(colors->cbtntext));
    else
        canvas->Font()->SetColor(DefaultFont()->Color());
    DrawCaptionAndImage(canvas, content, false, false, false, false);

    RECT marker = ownEntry     ? RECT{content.right, content.top, Width(), content.bottom}
                  : bottomZone ? RECT{content.left, zone.Top, content.right, zone.Bottom}
                               : RECT{zone.Left, content.top, zone.Right, content.bottom};
    if (Skinned() && !IsNullRect(ButtonSkin().menuMarkerFlatRect))
        DrawMenuMarker(canvas, marker, false, false, true);
    else
        DrawTrackArrowImage(canvas, marker, colors ? static_cast<TColor>(colors->cbtntext) : clBtnText);
}

TRect TskSkinMenuSpeedButton::StateRect(TPartState state) const
{
    switch (state) {
    case psActive: return ButtonSkin().activeSkinRect;
    case psDown: return ButtonSkin().downSkinRect;
    case psNormal: return SkinRect();
    default: return {};
    }
}

void TskSkinMenuSpeedButton::SetTextColour(TCanvas* canvas, bool pressed, bool mouseIn) const
{
    SetCaptionFont(canvas, UseSkinFont());
    const auto& s = ButtonSkin();
    TColor colour = !Enabled() ? s.disabledFontColor : pressed ? s.downFontColor : mouseIn ? s.activeFontColor : s.fontColor;
    if (Enabled() && !UseSkinFontColor())
        colour = DefaultFont()->Color();
    canvas->Font()->SetColor(colour);
}

void TskSkinMenuSpeedButton::DrawMarker(TCanvas* canvas, RECT zone, bool mouseIn, bool down)
{
    if (ArrowMarker) {
        DrawArrowImage(canvas, zone, canvas->Font()->Color(), ArrowKind);
        return;
    }
    if (IsNullRect(ButtonSkin().menuMarkerRect)) {
        DrawTrackArrowImage(canvas, zone, m_menuOpen ? ButtonSkin().downFontColor : canvas->Font()->Color());
        return;
    }
    DrawMenuMarker(canvas, zone, mouseIn, down, false);
}

void TskSkinMenuSpeedButton::DrawPart(TBitmap* bitmap, const TRect& part, TPartState state, bool stretch)
{
    const TRect r = StateRect(state);
    if (IsNullRect(r) || !Picture())
        return;
    DrawAt(bitmap, part, [&](TBitmap* piece) {
        if (stretch)
            CreateStretchImage(piece, Picture(), r, ClRect(), true);
        else
            DrawEntryAtSize(piece, Picture(), Geometry(), r, piece->Width(), piece->Height());
    });
}

void TskSkinMenuSpeedButton::DrawSplitButton(TBitmap* bitmap, bool down, bool mouseIn, bool stretchParts)
{
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    TPartState main = psNothing;
    TPartState track = psNothing;
    bool pressed = false;
    if (m_menuOpen && m_trackButtonMode) {
        main = psActive;
        track = psDown;
    } else if (mouseIn && down) {
        main = track = psDown;
        pressed = true;
    } else if (mouseIn) {
        main = track = psActive;
    } else if (!Flat()) {
        main = track = psNormal;
    }
    if (m_trackButtonMode) {
        DrawPart(bitmap, {0, 0, w - kZone, h}, main, stretchParts);
        DrawPart(bitmap, {w - kZone, 0, w, h}, track, stretchParts);
    } else {
        DrawPart(bitmap, {0, 0, w, h}, main, stretchParts);
    }
    TCanvas* canvas = bitmap->Canvas();
    SetTextColour(canvas, pressed, mouseIn);
    RECT content{0, 0, w - kZone, h};
    DrawCaptionAndImage(canvas, content, down, mouseIn, pressed, pressed);
    RECT zone{w - kZone, content.top, w, content.bottom};
    const bool markerDown = (mouseIn && down) || m_menuOpen;
    if (markerDown)
        ::OffsetRect(&zone, 2, 2);
    DrawMarker(canvas, zone, mouseIn, markerDown);
}

void TskSkinMenuSpeedButton::DrawNewStyle(TBitmap* bitmap, bool down, bool mouseIn)
{
    TskSkinData* data = SkinData();
    auto buttonEntry = [data](const wchar_t* name) {
        return dynamic_cast<TskDataSkinButtonControl*>(SkinEntryAt(data, SkinEntryIndexOf(data, name)));
    };
    TskDataSkinButtonControl* e = buttonEntry(L"resizetoolbutton");
    if (!e)
        e = buttonEntry(L"resizebutton");
    if (!e)
        return;  // nothing to draw from
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    const bool bottom = m_trackPosition == sktpBottom;
    const TRect zone = bottom ? TRect{0, h - kZone, w, h} : TRect{w - kZone, 0, w, h};
    const bool split = mouseIn && m_trackButtonMode;
    const bool pressed = mouseIn && down && !(m_trackButtonMode && m_menuOpen);

    auto stateRect = [](const TskDataSkinButtonControl& entry, bool isDown, bool active) {
        if (isDown) {
            if (!IsNullRect(entry.downskinrect))
                return entry.downskinrect;
            if (!IsNullRect(entry.activeskinrect))
                return entry.activeskinrect;
            return entry.skinrect;
        }
        return active && !IsNullRect(entry.activeskinrect) ? entry.activeskinrect : entry.skinrect;
    };
    auto drawEntry = [&](const TskDataSkinButtonControl& entry, const TRect& part, bool isDown) {
        TskControlGeometry g;
        g.CopyFrom(entry);
        TBitmap* picture = SkinPictureAt(data, entry.pictureindex);
        const TRect r = stateRect(entry, isDown, mouseIn);
        DrawAt(bitmap, part, [&](TBitmap* piece) { DrawEntryAtSize(piece, picture, g, r, piece->Width(), piece->Height()); });
    };

    TRect mainPart{0, 0, w, h};
    if (split) {
        TskDataSkinButtonControl* t = buttonEntry(bottom ? L"htracktoolbutton" : L"vtracktoolbutton");
        if (!t) {
            t = e;
            mainPart = bottom ? TRect{0, 0, w, h - kZone} : TRect{0, 0, w - kZone, h};
        }
        drawEntry(*e, mainPart, pressed);
        drawEntry(*t, zone, m_menuOpen);
    } else if (mouseIn || !Flat()) {
        drawEntry(*e, mainPart, pressed);
    }
    TCanvas* canvas = bitmap->Canvas();
    SetTextColour(canvas, pressed, mouseIn);
    RECT content{0, 0, w, h};
    if (bottom)
        content.bottom -= kZone;
    else
        content.right -= kZone;
    DrawCaptionAndImage(canvas, content, down, mouseIn, pressed, pressed);
    RECT marker = ToRECT(zone);
    if (mouseIn && down && (!m_trackButtonMode || m_menuOpen))
        ::OffsetRect(&marker, 1, 1);
    if (IsNullRect(ButtonSkin().menuMarkerRect))
        DrawTrackArrowImage(canvas, marker, m_menuOpen ? ButtonSkin().downFontColor : canvas->Font()->Color());
    else
        DrawMenuMarker(canvas, marker, mouseIn, (mouseIn && down) || m_menuOpen, false);
}

void TskSkinMenuSpeedButton::DrawButtonImage(TBitmap* bitmap, const TRect& r, bool down, bool mouseIn)
{
    const String& name = SkinDataName();
    if (m_newStyle && name == L"resizetoolbutton") {
        DrawNewStyle(bitmap, down, mouseIn);
    } else if (name == L"toolbutton" || name == L"bigtoolbutton") {
        DrawSplitButton(bitmap, down, mouseIn, true);
    } else if (name == L"resizebutton" || name == L"resizetoolbutton") {
        DrawSplitButton(bitmap, down, mouseIn, false);
    } else if (m_menuOpen && m_trackButtonMode && !IsNullRect(m_trackButtonRect) &&
               !IsNullRect(ButtonSkin().downSkinRect)) {
        // The main part stays lit while the track part shows pressed.
        TskSkinSpeedButton::DrawButtonImage(bitmap, ButtonSkin().activeSkinRect, false, true);
        const TRect& downRect = ButtonSkin().downSkinRect;
        CopyPictureRect(bitmap->Canvas(), ShiftedTrackButtonRect(), Picture(),
                        OffsetRect(m_trackButtonRect, downRect.Left, downRect.Top));
    } else {
        TskSkinSpeedButton::DrawButtonImage(bitmap, r, down, mouseIn);
    }
}

void TskSkinMenuSpeedButton::DrawPlainImage(TBitmap* bitmap)
{
    TCanvas* canvas = bitmap->Canvas();
    const int w = Width();
    const int h = Height();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({0, 0, w, h});
    const bool bottom = m_newStyle && m_trackPosition == sktpBottom;
    const RECT zone = bottom ? RECT{0, h - kZone, w, h} : RECT{w - kZone, 0, w, h};
    const RECT mainPart = bottom ? RECT{0, 0, w, h - kZone} : RECT{0, 0, w - kZone, h};
    // Fill first, frame over it: the open menu's look.
    auto fillThenFrame = [canvas](RECT r, TColor fill) {
        canvas->Brush()->SetColor(fill);
        canvas->FillRect(r);
        canvas->Brush()->SetColor(kPlainButtonHotFrame);
        canvas->FrameRect(r);
    };
    auto both = [&](TColor frame, TColor fill, bool framed) {
        RECT r{0, 0, w, h};
        if (framed) {
            FrameAndFillButton(canvas, r, frame, fill);
        } else {
            canvas->Brush()->SetColor(fill);
            canvas->FillRect(r);
        }
    };
    bool pressed = false;
    const bool split = m_trackButtonMode && (!m_newStyle || MouseIn());
    if (split && m_menuOpen) {
        fillThenFrame(mainPart, kPlainButtonHotFill);
        fillThenFrame(zone, kPlainButtonDownFill);
    } else if (split && Down() && (m_newStyle || MouseIn())) {
        RECT m = mainPart;
        RECT z = zone;
        FrameAndFillButton(canvas, m, kPlainButtonHotFrame, kPlainButtonDownFill);
        FrameAndFillButton(canvas, z, kPlainButtonHotFrame, m_newStyle ? kPlainButtonHotFill : kPlainButtonDownFill);
        pressed = true;
    } else if (split) {
        RECT m = mainPart;
        RECT z = zone;
        const TColor frame = MouseIn() ? kPlainButtonHotFrame : clBtnShadow;
        const TColor fill = MouseIn() ? kPlainButtonHotFill : clBtnFace;
        FrameAndFillButton(canvas, m, frame, fill);
        FrameAndFillButton(canvas, z, frame, fill);
    } else if (Down() && MouseIn()) {
        both(kPlainButtonHotFrame, kPlainButtonDownFill, true);
        pressed = true;
    } else if (MouseIn()) {
        both(kPlainButtonHotFrame, kPlainButtonHotFill, true);
    } else {
        both(clBtnShadow, clBtnFace, !(m_newStyle && Flat()));
    }
    SetCaptionFont(canvas, false);
    if (!Enabled())
        canvas->Font()->SetColor(clBtnShadow);
    DrawCaptionAndImage(canvas, mainPart, Down(), MouseIn(), pressed, pressed);
    RECT marker = zone;
    const bool shifted = m_newStyle ? Down() && MouseIn() && (!m_trackButtonMode || m_menuOpen)
                                    : (Down() && MouseIn()) || m_menuOpen;
    if (shifted)
        ::OffsetRect(&marker, 2, 2);
    if (ArrowMarker)
        DrawArrowImage(canvas, marker, clBtnText, ArrowKind);
    else
        DrawTrackArrowImage(canvas, marker, clBtnText);
}
