// The skin gallery: for each skin we ship, a picture of what it gives the skinned forms so far,
// drawn from the skin's descriptions through the skin image builders: the active and the inactive
// form frame at a size of their own (shaped by the mask where the skin has one) with the caption
// text, the caption buttons in their normal, hover, pressed and inactive looks, the push button
// in its five states and hot inside its glow frame, and the label text, enabled and disabled. Each
// picture is compared with its golden picture in golden/.
//
// CV_UPDATE_GOLDEN=1 writes the golden pictures instead; look at them before committing.
#include "skin/pixels/tests/GoldenPicture.h"
#include "skin/files/tests/SkinFileTesting.h"

#include "codecs/png/PngPicture.h"
#include "rtl/Conversions.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kGalleryWidth = 640;
constexpr int kGalleryHeight = 350;
constexpr int kFormWidth = 300;
constexpr int kFormHeight = 190;
constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

std::filesystem::path SourceDir()
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    return std::filesystem::path(Utf8ToString(root ? root : "."));
}

template <typename T>
T* Find(TskSkinData& data, const String& name)
{
    const int index = data.GetObjectIndex(name);
    return index < 0 ? nullptr : dynamic_cast<T*>(data.ObjectList()[static_cast<size_t>(index)].get());
}

template <typename T>
T* FindControl(TskSkinData& data, const String& name)
{
    const int index = data.GetControlIndex(name);
    return index < 0 ? nullptr : dynamic_cast<T*>(data.ControlList()[static_cast<size_t>(index)].get());
}

void CopyPart(HDC dest, int x, int y, TBitmap* source, const TRect& part)
{
    if (!source || part.Right <= part.Left || part.Bottom <= part.Top)
        return;
    ::BitBlt(dest, x, y, part.Right - part.Left, part.Bottom - part.Top, source->Canvas()->Handle(), part.Left,
             part.Top, SRCCOPY);
}

void DrawText(HDC dc, const String& text, RECT rect, const TskSkinFontKeys& font, int color, UINT format)
{
    TOwnedFont handle(::CreateFontW(-font.fontheight, 0, 0, 0, font.fontstyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL,
                                    0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, font.fontname.c_str()));
    const HGDIOBJ old = ::SelectObject(dc, handle.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, static_cast<COLORREF>(color));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(dc, old);
}

// The caption buttons a skin draws from their own picture, where the form lays them out: minimise,
// maximise and close right to left from the buttons rectangle's right end (moved by grow), the system
// menu centred at the caption rectangle's left end; their normal look, or the inactive one.
void DrawLaidOutCaptionButtons(TskSkinData& data, bool active, HDC dest, int grow)
{
    const TskFormInfo& info = data.FormInfo();
    auto look = [&](TskDataSkinStdButton& button) {
        return !active && !IsNullRect(button.inactiveskinrect) ? button.inactiveskinrect : button.skinrect;
    };
    int x = info.buttonsrect.Right + grow;
    for (const wchar_t* name : {L"close", L"maximize", L"minimize"}) {
        auto* button = Find<TskDataSkinStdButton>(data, name);
        if (!button || !button->skinrectinapicture)
            continue;
        const TRect part = look(*button);
        x -= part.Right - part.Left;
        CopyPart(dest, x, info.buttonsrect.Top, data.ActivePicture(button->activepictureindex), part);
        x -= info.buttonsoffset;
    }
    if (auto* sysMenu = Find<TskDataSkinStdButton>(data, L"sysmenu"); sysMenu && sysMenu->skinrectinapicture) {
        const TRect part = look(*sysMenu);
        const TRect& caption = info.captionrect;
        const int top = caption.Top + (caption.Bottom - caption.Top) / 2 - (part.Bottom - part.Top) / 2;
        CopyPart(dest, caption.Left, top, data.ActivePicture(sysMenu->activepictureindex), part);
    }
}

// A form frame of the gallery's size from a frame picture, with its caption buttons and caption, at (x, y).
void DrawForm(TskSkinData& data, TBitmap* picture, bool active, HDC dest, int x, int y)
{
    const TskFormInfo& info = data.FormInfo();
    TskSkinImageLayout layout;
    layout.SkinRect = {0, 0, picture->Width(), picture->Height()};
    layout.Frame = {info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint, info.clientrect};
    const TskImageFrame target = layout.ResizedFrame(kFormWidth, kFormHeight);
    TBitmap frame;
    CreateSkinImage(info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint, info.clientrect,
                    target.LT, target.RT, target.LB, target.RB, target.ClRect, &frame, picture, layout.SkinRect,
                    kFormWidth, kFormHeight, true, info.leftstretch, info.topstretch, info.rightstretch,
                    info.bottomstretch, info.stretcheffect, info.stretchtype);

    DrawLaidOutCaptionButtons(data, active, frame.Canvas()->Handle(), kFormWidth - picture->Width());

    if (auto* caption = Find<TskDataSkinCaption>(data, L"caption")) {
        const int grow = kFormWidth - picture->Width();
        // The text rectangle lies in the caption element, which stretches with the frame.
        const TRect& at = caption->skinrect;
        RECT text{at.Left + caption->textrect.Left, at.Top + caption->textrect.Top,
                  at.Left + caption->textrect.Right + grow, at.Top + caption->textrect.Bottom};
        DrawText(frame.Canvas()->Handle(), L"Chatvault", text, *caption,
                 active ? caption->activefontcolor : caption->fontcolor, DT_LEFT);
    }

    HRGN shape = nullptr;
    if (!data.Mask()->Empty())
        CreateSkinRegion(shape, info.lefttoppoint, info.righttoppoint, info.leftbottompoint, info.rightbottompoint,
                         info.clientrect, target.LT, target.RT, target.LB, target.RB, target.ClRect, data.Mask(),
                         kFormWidth, kFormHeight);
    if (shape) {
        ::OffsetRgn(shape, x, y);
        ::SelectClipRgn(dest, shape);
        ::DeleteObject(shape);
    }
    ::BitBlt(dest, x, y, kFormWidth, kFormHeight, frame.Canvas()->Handle(), 0, 0, SRCCOPY);
    ::SelectClipRgn(dest, nullptr);
}

// Minimise, maximise and close, each normal, hover, pressed and inactive.
void DrawCaptionButtons(TskSkinData& data, HDC dest, int x, int y)
{
    for (const wchar_t* name : {L"minimize", L"maximize", L"close"}) {
        auto* button = Find<TskDataSkinStdButton>(data, name);
        ASSERT_NE(button, nullptr) << StringToUtf8(name);
        TBitmap* states = data.ActivePicture(button->activepictureindex);
        const int width = button->skinrect.Right - button->skinrect.Left + 4;
        CopyPart(dest, x, y, button->skinrectinapicture ? states : data.Picture(), button->skinrect);
        CopyPart(dest, x + width, y, states, button->activeskinrect);
        CopyPart(dest, x + 2 * width, y, states, button->downrect);
        CopyPart(dest, x + 3 * width, y, states, button->inactiveskinrect);
        x += 4 * width + 12;
    }
}

// The push button: normal, hover, pressed, focused and disabled, with its text colours.
void DrawPushButtons(TskSkinData& data, HDC dest, int x, int y)
{
    const int index = data.GetControlIndex(L"button");
    ASSERT_GE(index, 0);
    auto* button = dynamic_cast<TskDataSkinButtonControl*>(data.ControlList()[static_cast<size_t>(index)].get());
    ASSERT_NE(button, nullptr);
    TBitmap* picture = data.ActivePicture(button->pictureindex);
    ASSERT_NE(picture, nullptr);
    const struct {
        TRect rect;
        int color;
    } states[] = {{button->skinrect, button->fontcolor},
                  {button->activeskinrect, button->activefontcolor},
                  {button->downskinrect, button->downfontcolor},
                  {button->focusedskinrect, button->fontcolor},
                  {button->disabledskinrect, button->disabledfontcolor}};
    constexpr int width = 96;
    for (const auto& state : states) {
        const int height = state.rect.Bottom - state.rect.Top;
        TskSkinImageLayout layout;
        layout.SkinRect = state.rect;
        layout.Frame = {button->lefttoppoint, button->righttoppoint, button->leftbottompoint, button->rightbottompoint,
                        button->clientrect};
        const TskImageFrame target = layout.ResizedFrame(width, height);
        TBitmap image;
        CreateSkinImage(button->lefttoppoint, button->righttoppoint, button->leftbottompoint, button->rightbottompoint,
                        button->clientrect, target.LT, target.RT, target.LB, target.RB, target.ClRect, &image, picture,
                        state.rect, width, height, true, button->leftstretch, button->topstretch, button->rightstretch,
                        button->bottomstretch, button->stretcheffect, button->stretchtype);
        DrawText(image.Canvas()->Handle(), L"Record", RECT{0, 0, width, height}, *button, state.color, DT_CENTER);
        CopyPart(dest, x, y, &image, {0, 0, width, height});
        x += width + 8;
    }
}

// The hot push button inside its glow frame: the glow picture blended over the background by its mask
// (white opaque) at the entry's alpha, the button's active picture on top.
void DrawGlowingButton(TskSkinData& data, HDC dest, int x, int y)
{
    auto* button = FindControl<TskDataSkinButtonControl>(data, L"button");
    ASSERT_NE(button, nullptr);
    TBitmap* glow = data.ActivePicture(button->glowlayerpictureindex);
    TBitmap* mask = data.ActivePicture(button->glowlayermaskpictureindex);
    ASSERT_NE(glow, nullptr) << "the button has a glow picture";
    ASSERT_NE(mask, nullptr);
    for (int gy = 0; gy < glow->Height(); ++gy)
        for (int gx = 0; gx < glow->Width(); ++gx) {
            const COLORREF under = ::GetPixel(dest, x + gx, y + gy);
            const COLORREF over = glow->Canvas()->Pixels(gx, gy);
            const COLORREF weight = mask->Canvas()->Pixels(gx, gy);
            const int alpha = (GetRValue(weight) + GetGValue(weight) + GetBValue(weight)) / 3 *
                              button->glowlayeralphablendvalue / 255;
            auto mix = [alpha](int a, int b) { return (a * (255 - alpha) + b * alpha) / 255; };
            ::SetPixel(dest, x + gx, y + gy,
                       RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
                           mix(GetBValue(under), GetBValue(over))));
        }
    TBitmap* picture = data.ActivePicture(button->pictureindex);
    TRect state = button->activeskinrect;
    CopyPart(dest, x + button->glowlayershowoffsetx, y + button->glowlayershowoffsety, picture, state);
    const RECT text{x + button->glowlayershowoffsetx, y + button->glowlayershowoffsety,
                    x + button->glowlayershowoffsetx + state.Right - state.Left,
                    y + button->glowlayershowoffsety + state.Bottom - state.Top};
    DrawText(dest, L"Record", text, *button, button->activefontcolor, DT_CENTER);
}

// The label text: as the skin's "stdlabel" draws it, and disabled (embossed in the skin's colours).
void DrawLabels(TskSkinData& data, HDC dest, int x, int y)
{
    auto* label = FindControl<TskDataSkinStdLabelControl>(data, L"stdlabel");
    ASSERT_NE(label, nullptr) << "the skin has a label entry";
    const TskSkinColors& colors = data.SkinColors();
    TOwnedBrush face(::CreateSolidBrush(static_cast<COLORREF>(colors.cbtnface)));
    const RECT surface{x - 8, y - 6, x + 340, y + 26};
    ::FillRect(dest, &surface, face.Get());
    DrawText(dest, L"Recording settings", RECT{x, y, x + 160, y + 20}, *label, label->fontcolor, DT_LEFT);
    DrawText(dest, L"Disabled label", RECT{x + 171, y + 1, x + 331, y + 21}, *label, colors.cbtnhighlight, DT_LEFT);
    DrawText(dest, L"Disabled label", RECT{x + 170, y, x + 330, y + 20}, *label, colors.cbtnshadow, DT_LEFT);
}

std::unique_ptr<TBitmap> DrawGallery(TskSkinData& data)
{
    auto gallery = std::make_unique<TBitmap>();
    gallery->SetPixelFormat(pf24bit);
    gallery->SetSize(kGalleryWidth, kGalleryHeight);
    const HDC dc = gallery->Canvas()->Handle();
    RECT all{0, 0, kGalleryWidth, kGalleryHeight};
    TOwnedBrush background(::CreateSolidBrush(kBackground));
    ::FillRect(dc, &all, background.Get());
    DrawForm(data, data.Picture(), true, dc, 12, 12);
    DrawForm(data, data.InactivePicture(), false, dc, 328, 12);
    DrawCaptionButtons(data, dc, 12, 216);
    DrawPushButtons(data, dc, 12, 260);
    DrawGlowingButton(data, dc, 4, 296);
    DrawLabels(data, dc, 130, 314);
    return gallery;
}

class SkinGallery : public testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinGallery, LooksAsItsGoldenPicture)
{
    const String name = GetParam();
    TskSkinData data(nullptr);
    data.LoadFromCompressedFile(BuiltSkin(name));
    ASSERT_FALSE(data.Empty());
    std::unique_ptr<TBitmap> actual = DrawGallery(data);

    ExpectGoldenPicture(*actual, SourceDir() / "skins" / "gallery" / "golden" / (name + L".png"), name + L".actual.png");
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinGallery, testing::Values(L"Office2007", L"Default", L"Ember"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return StringToUtf8(info.param);
                         });

}  // namespace
