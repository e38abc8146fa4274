#include "skin/engine/MaskRegion.h"

namespace {

// A strip larger than any window border could be (4 M pixels) is left out rather than allocated.
constexpr long long kMaxStripPixels = 1LL << 22;

void PutInt(std::uint8_t* at, std::uint32_t v)
{
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
    at[2] = static_cast<std::uint8_t>(v >> 16);
    at[3] = static_cast<std::uint8_t>(v >> 24);
}

void PutRect(std::uint8_t* at, const TRect& r)
{
    PutInt(at, static_cast<std::uint32_t>(r.Left));
    PutInt(at + 4, static_cast<std::uint32_t>(r.Top));
    PutInt(at + 8, static_cast<std::uint32_t>(r.Right));
    PutInt(at + 12, static_cast<std::uint32_t>(r.Bottom));
}

bool IsBlack(const std::uint8_t* p) { return (p[0] | p[1] | p[2]) == 0; }

}  // namespace

void CollectMaskRuns(const TBgrImage& mask, int x, int y, std::vector<TRect>& runs)
{
    if (mask.Empty())
        return;
    for (int row = 0; row < mask.Height; ++row) {
        const std::uint8_t* p = mask.Row(row);
        int column = 0;
        while (column < mask.Width) {
            if (!IsBlack(p + 3 * column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < mask.Width && IsBlack(p + 3 * column))
                ++column;
            runs.push_back({start + x, row + y, column + x, row + y + 1});
        }
    }
}

std::vector<std::uint8_t> RegionDataBlock(const std::vector<TRect>& rects, const TRect& bound)
{
    std::vector<std::uint8_t> block(kRegionHeaderSize + 16 * rects.size(), 0);
    PutInt(block.data(), static_cast<std::uint32_t>(kRegionHeaderSize));
    PutInt(block.data() + 4, 1);  // RDH_RECTANGLES
    PutInt(block.data() + 8, static_cast<std::uint32_t>(rects.size()));
    PutRect(block.data() + 16, bound);
    for (std::size_t i = 0; i < rects.size(); ++i)
        PutRect(block.data() + kRegionHeaderSize + 16 * i, rects[i]);
    return block;
}

std::optional<std::vector<TRect>> SkinRegionRects(const TskImageFrame& source, const TskImageFrame& target,
                                                  const TBgrImage& mask, int newWidth, int newHeight)
{
    (void)newHeight;  // the strips take their heights from the client rectangles
    if (target.LT.X > target.RT.X || target.LT.Y > target.LB.Y)
        return std::nullopt;
    const TskBorderPlans plans = PlanSkinMaskBorders(source, target, {mask.Empty() ? 0 : mask.Width, mask.Empty() ? 0 : mask.Height},
                                                     newWidth);
    const TRect& client = target.ClRect;
    std::vector<TRect> rects;
    bool anyPiece = false;
    auto strip = [&](const std::optional<TskImagePlan>& plan, int x, int y) {
        if (!plan || plan->Width <= 0 || plan->Height <= 0)
            return;
        anyPiece = true;
        if (static_cast<long long>(plan->Width) * plan->Height > kMaxStripPixels)
            return;
        // Pixels that no copy reaches stay white: outside the window.
        TBgrBuffer pixels(plan->Width, plan->Height, 0xFF);
        ExecutePlan(*plan, mask, pixels.View());
        CollectMaskRuns(pixels.View(), x, y, rects);
    };
    strip(plans.Top, 0, 0);
    strip(plans.Bottom, 0, client.Bottom);
    strip(plans.Left, 0, client.Top);
    strip(plans.Right, client.Right, client.Top);
    if (!IsNullRect(client)) {
        anyPiece = true;
        rects.push_back(client);
    }
    if (!anyPiece)
        return std::nullopt;
    return rects;
}
