// A skinned form's geometry under hostile FORMINFO values, picture, mask and form sizes: the layout,
// every mapped rectangle, the caption-button placement, the mask strips and every hit test at
// points in and around the form.
#include "skin/form/MaskShape.h"
#include "skin/form/SkinFormHitTest.h"
#include "skin/form/SkinFormLayout.h"
#include "skin/form/tests/FuzzGeometryInput.h"
#include "skin/form/tests/SkinFormGeometryTesting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

int Bounded(int v, int limit) { return v < 0 ? 0 : v % (limit + 1); }

// Makes the mask's stretched middles one colour along the stretch, as shipped masks are, so that
// the prepared shape is taken: each middle takes the colour (or row) where it starts.
void StraightenMiddles(const TBgrImage& mask, const TskImageFrame& s)
{
    const TRect& cl = s.ClRect;
    auto across = [&](int top, int bottom, int left, int right) {
        if (left < 0 || left >= mask.Width)
            return;
        for (int y = std::max(top, 0); y < std::min(bottom, mask.Height); ++y)
            for (int x = left + 1; x < std::min(right, mask.Width); ++x)
                std::memcpy(mask.Pixel(x, y), mask.Pixel(left, y), 3);
    };
    auto down = [&](int top, int bottom, int left, int right) {
        if (top < 0 || top >= mask.Height)
            return;
        for (int y = top + 1; y < std::min(bottom, mask.Height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, mask.Width); ++x)
                std::memcpy(mask.Pixel(x, y), mask.Pixel(x, top), 3);
    };
    across(0, cl.Top, s.LT.X, s.RT.X);
    across(cl.Bottom, mask.Height, s.LB.X, s.RB.X);
    down(s.LT.Y, s.LB.Y, 0, cl.Left);
    down(s.RT.Y, s.RB.Y, cl.Right, mask.Width);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzGeometryInput in(data, size);
    TskFormInfo f;
    f.lefttoppoint = in.Point();
    f.righttoppoint = in.Point();
    f.leftbottompoint = in.Point();
    f.rightbottompoint = in.Point();
    f.clientrect = in.Rect();
    f.captionrect = in.Rect();
    f.buttonsrect = in.Rect();
    f.buttonsoffset = in.Coordinate();
    f.buttonsinleft = in.Byte() & 1;
    f.maskrectarea = in.Rect();
    f.hittestlefttoppoint = in.Point();
    f.hittestrighttoppoint = in.Point();
    f.hittestleftbottompoint = in.Point();
    f.hittestrightbottompoint = in.Point();
    f.mainmenurect = in.Rect();
    f.iconrect = in.Rect();
    f.sizegriparea = in.Rect();
    f.borderwidth = in.Coordinate();
    const bool masked = in.Byte() & 1;
    NormaliseFormInfo(f, masked);

    const int w0 = in.Coordinate(), h0 = in.Coordinate();
    const int width = in.Coordinate(), height = in.Coordinate();
    const TskFormLayout layout = CalcSkinLayout(f, w0, h0, width, height);
    (void)MapSkinRect(f, layout, in.Rect());

    std::vector<TskLayoutObject> objects;
    const int count = Bounded(in.Byte(), 12);
    for (int i = 0; i < count; ++i) {
        TskLayoutObject o;
        o.Kind = static_cast<TskLayoutObject::TKind>(Bounded(in.Byte(), 2));
        o.Command = static_cast<TStdCommand>(Bounded(in.Byte(), 6));
        o.Width = in.Coordinate();
        o.Height = in.Coordinate();
        o.Rect = in.Rect();
        objects.push_back(o);
    }
    LayoutCaptionButtons(layout, objects);
    TskDefaultFrame frame;
    frame.Width = width;
    frame.Height = height;
    const TRect caption = LayoutDefCaptionButtons(frame, objects);

    // A small mask picture of fuzzed pixels, its strips at the form's size.
    std::optional<TskMaskParts> parts;
    if (masked) {
        const int mw = Bounded(in.Byte(), 64), mh = Bounded(in.Byte(), 64);
        TBgrBuffer mask(mw, mh, 0);
        const TBgrImage view = mask.View();
        for (int y = 0; y < view.Height; ++y)
            for (int x = 0; x < view.Width; ++x)
                if (in.Byte() & 1)
                    std::memset(view.Pixel(x, y), 0xFF, 3);
        const TskImageFrame source{f.lefttoppoint, f.righttoppoint, f.leftbottompoint, f.rightbottompoint, f.maskrectarea};
        const TskImageFrame target{layout.LT, layout.RT, layout.LB, layout.RB, layout.MaskArea};
        if (in.Byte() & 1)
            StraightenMiddles(view, source);
        if (layout.Valid)
            parts = BuildMaskParts(source, target, view, width);
        if (parts)
            (void)MaskPartsRegionRects(*parts);
        // The shape from the mask's runs is the shape from its pixels.
        if (layout.Valid && width > 0 && height > 0 && static_cast<long long>(width) * height <= (1 << 16)) {
            const auto pixels = SkinRegionRects(source, target, view, width, height);
            const auto runs = SkinRegionRectsFromRuns(source, target, CollectRowRuns(view), width);
            if (pixels.has_value() != runs.has_value() || (pixels && Covered(*pixels, width, height) != Covered(*runs, width, height)))
                __builtin_trap();
            // The shape prepared once per skin is the shape laid out at each size.
            const auto shaped = TskMaskShape(view, source).RectsAt(target, width);
            if (shaped.has_value() != runs.has_value() || (runs && Covered(*shaped, width, height) != Covered(*runs, width, height)))
                __builtin_trap();
        }
    }

    TskHitState state;
    state.Width = width;
    state.Height = height;
    const int flags = in.Byte();
    state.Maximized = flags & 1;
    state.Minimized = flags & 2;
    state.RolledUp = flags & 4;
    state.Sizeable = flags & 8;
    state.ObjectHovered = flags & 16;
    state.InSizeMove = flags & 32;
    std::vector<TRect> captions;
    for (const TskLayoutObject& o : objects)
        if (o.Kind == TskLayoutObject::Caption)
            captions.push_back(o.Rect);
    TskMaskParts* mask = parts ? &*parts : nullptr;
    while (in.Left() > 0) {
        const TPoint p = in.Point();
        (void)DefaultHitTest(state, frame, caption, p);
        if (layout.Valid) {
            (void)SkinHitTest(state, layout, f.borderwidth, captions, mask, p);
            (void)ClientHitTest(state, layout, f.borderwidth, mask, p);
        }
        if (mask)
            (void)PointInMask(*mask, p);
    }
    return 0;
}
