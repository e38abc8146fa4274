#include "skin/controls/SkinViewBars.h"

#include "skin/pixels/SkinGeometry.h"

namespace {

constexpr int kImageGap = 10;

TskBarMirror Mirror(bool visible, const TskNativeScroll& scroll, int pageSize)
{
    TskBarMirror bar;
    bar.Visible = visible;
    bar.Min = scroll.Min;
    bar.Max = scroll.Max;
    bar.Position = scroll.Position;
    bar.PageSize = pageSize;
    return bar;
}

TskBarMirror WithSteps(TskBarMirror bar, int smallChange, int largeChange)
{
    bar.SetsSteps = true;
    bar.SmallChange = smallChange;
    bar.LargeChange = largeChange;
    return bar;
}

}  // namespace

TskBarMirror TreeVerticalBar(const TskNativeScroll& scroll, int visibleCount, int itemCount, bool viewVisible)
{
    const bool visible = scroll.Max > 0 && scroll.Max >= visibleCount && scroll.Max < itemCount && viewVisible;
    return Mirror(visible, scroll, visibleCount);
}

TskBarMirror PixelHorizontalBar(const TskNativeScroll& scroll, int width, bool viewVisible)
{
    return Mirror(scroll.Max > width && viewVisible, scroll, width);
}

TskBarMirror IconStyleBar(const TskNativeScroll& scroll, int extent, int itemHeight, bool viewVisible)
{
    int step = itemHeight / 2;
    if (step <= 0)
        step = 1;
    return WithSteps(Mirror(extent < scroll.Max && viewVisible, scroll, extent), step, step);
}

TskBarMirror ListStyleHorizontalBar(const TskNativeScroll& scroll, int width, int itemWidth, int itemCount,
                                    int countPerPage, bool viewVisible)
{
    if (itemWidth <= 0)
        itemWidth = 1;
    return WithSteps(Mirror(itemCount > countPerPage && viewVisible, scroll, width / itemWidth), 1, 1);
}

TskBarMirror ReportVerticalBar(const TskNativeScroll& scroll, int countPerPage, bool viewVisible)
{
    const bool visible = countPerPage < scroll.Max + 1 && viewVisible;
    return WithSteps(Mirror(visible, scroll, countPerPage), 1, countPerPage > 0 ? countPerPage : 1);
}

int ListVerticalScrollPixels(int delta, bool iconStyle, int itemHeight)
{
    return iconStyle ? delta : delta * itemHeight;
}

unsigned ThumbPositionParam(unsigned code, int position)
{
    return (code & 0xFFFFu) | ((static_cast<unsigned>(position) & 0xFFFFu) << 16);
}

int HeaderCaptionWidth(const TRect& area, int imageWidth)
{
    const int width = RectWidth(area);
    return imageWidth > 0 ? width - imageWidth - kImageGap : width;
}

TskHeaderCaptionPlace HeaderCaptionPlace(const TRect& area, int textWidth, int textHeight, int imageWidth,
                                         TAlignment alignment, bool shortened)
{
    TskHeaderCaptionPlace place;
    place.TextTop = area.Top + RectHeight(area) / 2 - textHeight / 2;
    const int areaWidth = RectWidth(area);
    if (imageWidth > 0) {
        int groupLeft = area.Left;
        if (!shortened && alignment == taRightJustify)
            groupLeft = area.Right - textWidth - imageWidth - kImageGap;
        else if (!shortened && alignment == taCenter)
            groupLeft = area.Left + areaWidth / 2 - (textWidth + imageWidth + kImageGap) / 2;
        place.ImageLeft = groupLeft;
        place.TextLeft = groupLeft + imageWidth + kImageGap;
        return place;
    }
    switch (alignment) {
    case taRightJustify: place.TextLeft = area.Right - textWidth; break;
    case taCenter: place.TextLeft = area.Left + areaWidth / 2 - textWidth / 2; break;
    default: place.TextLeft = area.Left; break;
    }
    return place;
}
