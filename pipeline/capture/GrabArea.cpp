#include "pipeline/capture/GrabArea.h"

#include <algorithm>

std::optional<TGrabPoint> GrabOrigin(const TGrabRect& area, const TGrabRect& virtualScreen)
{
    const bool empty = area.Right <= area.Left || area.Bottom <= area.Top;
    const bool outside = area.Right <= virtualScreen.Left || area.Left >= virtualScreen.Right ||
                         area.Bottom <= virtualScreen.Top || area.Top >= virtualScreen.Bottom;
    if (empty || outside)
        return std::nullopt;
    return TGrabPoint{std::max(area.Left, virtualScreen.Left), std::max(area.Top, virtualScreen.Top)};
}
