// Random pictures and rectangles through the image builders, the mask regions, the alpha
// stretching and the effects: nothing may read or write outside a picture, divide by zero or hang.
#include "skin/pixels/AlphaPixels.h"
#include "skin/pixels/BlurPixels.h"
#include "skin/pixels/EffectPixels.h"
#include "skin/pixels/MaskRegion.h"
#include "skin/pixels/SkinImagePlan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // Mostly small values around the pictures, sometimes anything at all.
    int Coordinate()
    {
        const std::uint8_t kind = Byte();
        if (kind < 200)
            return static_cast<int>(Byte() % 48) - 8;
        std::int32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 8 | Byte());
        return v;
    }
    TPoint Point() { return {Coordinate(), Coordinate()}; }
    TRect Rect() { return {Coordinate(), Coordinate(), Coordinate(), Coordinate()}; }
    TskImageFrame Frame() { return {Point(), Point(), Point(), Point(), Rect()}; }
    void Fill(std::uint8_t* bytes, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            bytes[i] = Byte() & 0x80 ? 0xFF : Byte();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

int Side(TInput& in) { return 1 + in.Byte() % 40; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInput in(data, size);
    TBgrBuffer picture(Side(in), Side(in));
    in.Fill(picture.View().Bits, static_cast<std::size_t>(BgrStride(picture.Width())) * picture.Height());
    const TPictureSize pictureSize{picture.Width(), picture.Height()};

    TskSkinImageArgs a;
    a.Source = in.Frame();
    a.Target = in.Frame();
    a.SkinRect = in.Rect();
    a.NewWidth = in.Byte() % 64;
    a.NewHeight = in.Byte() % 64;
    const std::uint8_t flags = in.Byte();
    a.DrawClient = flags & 1;
    a.LeftStretch = flags & 2;
    a.TopStretch = flags & 4;
    a.RightStretch = flags & 8;
    a.BottomStretch = flags & 16;
    a.StretchEffect = flags & 32;
    a.StretchType = in.Byte() % 4;

    auto run = [&](const TskImagePlan& plan) {
        if (static_cast<long long>(plan.Width) * plan.Height > 4096 * 64)
            return;
        TBgrBuffer target(plan.Width, plan.Height);
        ExecutePlan(plan, picture.View(), target.View());
    };
    switch (in.Byte() % 6) {
    case 0: run(PlanSkinImage(a, pictureSize)); break;
    case 1: run(PlanSkinImageNoRight(a, pictureSize)); break;
    case 2: run(PlanStretchImage(a.SkinRect, a.Source.ClRect, a.NewWidth, a.NewHeight, a.DrawClient, pictureSize)); break;
    case 3: run(PlanHSkinImage(static_cast<THPart>(in.Byte() % 3), in.Coordinate(), in.Coordinate(), a.SkinRect, in.Coordinate(), flags & 64, pictureSize)); break;
    case 4: run(PlanVSkinImage(in.Coordinate(), in.Coordinate(), a.SkinRect, in.Coordinate(), flags & 64, pictureSize)); break;
    case 5: {
        const TskBorderPlans plans = PlanSkinBorderImages(a, in.Coordinate(), in.Coordinate(), pictureSize);
        for (const auto* plan : {&plans.Left, &plans.Top, &plans.Right, &plans.Bottom})
            if (*plan)
                run(**plan);
        break;
    }
    }
    SkinRegionRects(a.Source, a.Target, picture.View(), a.NewWidth, a.NewHeight);

    TBgrBuffer other(picture.Width(), picture.Height(), in.Byte());
    const long double k = static_cast<long double>(in.Byte()) / 200 - 0.1L;
    EffectPixels::MorphByKind(static_cast<EffectPixels::TMorphKind>(in.Byte() % 7), picture.View(), other.View(), k);
    EffectPixels::MorphRect(picture.View(), other.View(), in.Rect(), k, in.Coordinate(), in.Coordinate());
    EffectPixels::SplitBlur(picture.View(), in.Coordinate());

    TArgbBuffer argb(Side(in), Side(in));
    in.Fill(reinterpret_cast<std::uint8_t*>(argb.View().Bits), static_cast<std::size_t>(argb.Width()) * argb.Height() * 4);
    TArgbBuffer canvas(Side(in), Side(in));
    AlphaPixels::StretchPixels(argb.View(), canvas.View(), in.Rect(), in.Rect(), flags & 128);
    BlurPixels::BlurBitmap(argb.View(), in.Byte() % 12);
    return 0;
}
