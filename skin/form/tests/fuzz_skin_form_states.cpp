// The skinned form's window-state arithmetic under hostile sizes: the size limits, the minimized
// forms' places (which must end whatever the sizes), the placement, the docking, the MDI client
// area and the layered border's geometry. Sizes come from skins, other forms and the system: any int
// may arrive.
#include "skin/form/LayerBorderGeometry.h"
#include "skin/form/SkinFormStates.h"
#include "skin/form/tests/FuzzGeometryInput.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzGeometryInput in(data, size, 512);  // small places, so that taken ones collide
    TskSizeLimitInput limits;
    limits.FrameMode = in.Bool();
    limits.Skinned = in.Bool();
    limits.PictureWidth = in.Coordinate();
    limits.PictureHeight = in.Coordinate();
    limits.SkinClientHeight = in.Coordinate();
    limits.SkinFormMinWidth = in.Coordinate();
    limits.CaptionHeight = in.Coordinate();
    limits.MinWidth = in.Coordinate();
    limits.MinHeight = in.Coordinate();
    limits.Minimized = in.Bool();
    limits.RolledUp = in.Bool();
    const int width = SkinFormMinWidth(limits);
    const int height = SkinFormMinHeight(limits);
    (void)SkinFormMaxExtent(in.Coordinate(), in.Coordinate());

    const TRect area = in.Rect();
    std::vector<TPoint> taken;
    for (int i = 0; i < 64 && in.Left() >= 8; ++i) {
        // Mostly places the search really visits, so that long runs of taken places happen.
        const TPoint p = MinimizedPosition(area, width, height, taken);
        taken.push_back(in.Bool() ? p : in.Point());
    }
    (void)PositionInMonitor(static_cast<TskPositionKind>(static_cast<unsigned>(in.Int()) % 3), in.Point(), width, height,
                            in.Rect(), area);

    TskMagneticState state;
    const TskBorderExtents border{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()};
    const bool withBorder = in.Bool();
    const int magnetic = in.Coordinate();
    for (int i = 0; i < 16 && in.Left() >= 16; ++i) {
        int x = in.Coordinate(), y = in.Coordinate();
        DoMagnetic(state, area, in.Point(), magnetic, withBorder ? &border : nullptr, x, y, height, width);
    }

    TskLayerFrameShape shape;
    shape.PictureWidth = in.Coordinate();
    shape.PictureHeight = in.Coordinate();
    shape.LT = in.Point();
    shape.RT = in.Point();
    shape.LB = in.Point();
    shape.RB = in.Point();
    shape.ClientRect = in.Rect();
    shape.BorderRect = in.Rect();
    const TRect form = in.Rect();
    const TRect layer = LayerBounds(shape, form);
    (void)LayerStrips(shape, layer);
    const TskBorderExtents grip = LayerGripExtents(shape);
    for (int side = 0; side < 4; ++side)
        (void)LayerHitZone(static_cast<TskLayerSide>(side), in.Point(), form, grip);
    const TskSizeRange range{in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate()};
    for (int zone = 0; zone <= 8; ++zone)
        (void)LayerResize(zone, form, in.Coordinate(), in.Coordinate(), range);
    (void)ScaleLayerAlpha(in.Coordinate(), in.Coordinate());

    (void)RollUpObjectRect(in.Rect(), in.Coordinate(), in.Coordinate(), in.Coordinate());

    std::vector<TskAlignedControl> controls;
    while (in.Left() >= 20)
        controls.push_back({static_cast<TskSideAlign>(static_cast<unsigned>(in.Int()) % 5), in.Rect()});
    (void)MDIClientRect(in.Coordinate(), in.Coordinate(), controls);
    return 0;
}
