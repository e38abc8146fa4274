#include "skin/pixels/SkinImages.h"

#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/MaskRegion.h"
#include "skin/pixels/PlatformFlags.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

TPictureSize SizeOf(TBitmap* bitmap)
{
    return bitmap && !bitmap->Empty() ? TPictureSize{bitmap->Width(), bitmap->Height()} : TPictureSize{};
}

struct TStretchKeys {
    bool Left, Top, Right, Bottom;
    bool Effect = false;
    int Type = 0;
};

TskSkinImageArgs Args(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT, TPoint NewLB,
                      TPoint NewRB, TRect NewClRect, TRect R, int NewW, int NewH, const TStretchKeys& keys,
                      bool drawClient = true)
{
    TskSkinImageArgs a;
    a.LeftStretch = keys.Left;
    a.TopStretch = keys.Top;
    a.RightStretch = keys.Right;
    a.BottomStretch = keys.Bottom;
    a.StretchEffect = keys.Effect;
    a.StretchType = keys.Type;
    a.DrawClient = drawClient;
    a.Source = {LT, RT, LB, RB, ClRect};
    a.Target = {NewLT, NewRT, NewLB, NewRB, NewClRect};
    a.SkinRect = R;
    a.NewWidth = NewW;
    a.NewHeight = NewH;
    return a;
}

// Sizes dest like the plan, then draws the plan into it.
void SizeAndDraw(const TskImagePlan& plan, TBitmap* dest, TBitmap* src)
{
    if (!dest)
        return;
    dest->SetSize(plan.Width, plan.Height);
    DrawImagePlan(plan, dest, src);
}

void NinePart(const TskSkinImageArgs& a, TBitmap* dest, TBitmap* src, bool withRight)
{
    SizeAndDraw(withRight ? PlanSkinImage(a, SizeOf(src)) : PlanSkinImageNoRight(a, SizeOf(src)), dest, src);
}

// A mask's pixels as 24-bit rows: a 24-bit DIB is read in place, any other bitmap through one
// TFBitmap conversion.
class TMaskPixels {
public:
    explicit TMaskPixels(TBitmap* mask)
    {
        if (!mask || mask->Empty())
            return;
        if (mask->PixelFormat() == pf24bit && mask->HandleType() == bmDIB) {
            auto* top = static_cast<std::uint8_t*>(mask->ScanLine(0));
            const std::ptrdiff_t stride =
                mask->Height() > 1 ? static_cast<std::uint8_t*>(mask->ScanLine(1)) - top : BgrStride(mask->Width());
            m_view = {top, mask->Width(), mask->Height(), stride};  // a bottom-up DIB has a negative stride
            return;
        }
        m_copy = std::make_unique<TFBitmap>(mask->Handle());
        m_view = m_copy->Pixels();
    }
    const TBgrImage& View() const { return m_view; }

private:
    std::unique_ptr<TFBitmap> m_copy;
    TBgrImage m_view;
};

long long Wrapped(long long value, long long period) { return (value % period + period) % period; }

// Fills area (clipped to clip) with part of source drawn at tileWidth x tileHeight (stretched when
// the sizes differ) and laid again and again from origin: one pattern fill, however small the tile.
void FillWithTile(HDC target, const TRect& area, const TRect& clip, HDC source, const TRect& part, int tileWidth,
                  int tileHeight, TPoint origin)
{
    const TRect fill = IntersectRects(area, clip);
    if (IsNullRect(fill) || tileWidth <= 0 || tileHeight <= 0 || RectWidth(part) <= 0 || RectHeight(part) <= 0)
        return;
    TOwnedBitmap tile(::CreateCompatibleBitmap(target, tileWidth, tileHeight));
    TOwnedDC tileDC(::CreateCompatibleDC(target));
    if (!tile || !tileDC)
        return;
    {
        TSelectObject selected(tileDC.Get(), tile.Get());
        ::SetStretchBltMode(tileDC.Get(), COLORONCOLOR);
        ::StretchBlt(tileDC.Get(), 0, 0, tileWidth, tileHeight, source, part.Left, part.Top, RectWidth(part),
                     RectHeight(part), SRCCOPY);
    }
    TOwnedBrush pattern(::CreatePatternBrush(tile.Get()));
    if (!pattern)
        return;
    TSaveDC saved(target);
    // A monochrome target's pattern takes these for its two colours: its pixels stay as they are.
    ::SetTextColor(target, RGB(0, 0, 0));
    ::SetBkColor(target, RGB(255, 255, 255));
    ::SetBrushOrgEx(target, static_cast<int>(Wrapped(origin.X, tileWidth)), static_cast<int>(Wrapped(origin.Y, tileHeight)),
                    nullptr);
    TSelectObject brush(target, pattern.Get());
    ::PatBlt(target, fill.Left, fill.Top, RectWidth(fill), RectHeight(fill), PATCOPY);
}

}  // namespace

void FillWithPicturePart(HDC dc, const TRect& area, HDC source, const TRect& part, bool stretch, int stretchType)
{
    const int width = RectWidth(area), height = RectHeight(area);
    const int partWidth = RectWidth(part), partHeight = RectHeight(part);
    if (width <= 0 || height <= 0 || partWidth <= 0 || partHeight <= 0)
        return;
    // The last tiles ran past the area's right and bottom edges: the fill keeps to whole tiles.
    const TRect tiles{area.Left, area.Top, area.Left + (width / partWidth + 1) * partWidth,
                      area.Top + (height / partHeight + 1) * partHeight};
    const TPoint origin{area.Left, area.Top};
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    if (!stretch) {
        FillWithTile(dc, tiles, tiles, source, part, partWidth, partHeight, origin);
    } else if (stretchType == 1) {
        FillWithTile(dc, {tiles.Left, area.Top, tiles.Right, area.Bottom}, tiles, source, part, partWidth, height, origin);
    } else if (stretchType == 2) {
        FillWithTile(dc, {area.Left, tiles.Top, area.Right, tiles.Bottom}, tiles, source, part, width, partHeight, origin);
    } else {
        ::StretchBlt(dc, area.Left, area.Top, width, height, source, part.Left, part.Top, partWidth, partHeight, SRCCOPY);
    }
    ::SetStretchBltMode(dc, oldMode);
}

namespace {

void DrawPlanCopies(const TskImagePlan& plan, HDC target, HDC source)
{
    // Shrinking with the default mode would AND the colours of the rows it drops.
    ::SetStretchBltMode(target, COLORONCOLOR);
    const TRect whole{0, 0, plan.Width, plan.Height};
    for (const TskImageCopy& c : plan.Copies) {
        const bool clipped = c.Clip != whole;
        if (clipped) {
            ::SaveDC(target);
            ::IntersectClipRect(target, c.Clip.Left, c.Clip.Top, c.Clip.Right, c.Clip.Bottom);
        }
        if (c.RepeatX || c.RepeatY)
            FillWithTile(target, c.Target, c.Clip, source, c.Source, c.RepeatX ? RectWidth(c.Source) : RectWidth(c.Target),
                         c.RepeatY ? RectHeight(c.Source) : RectHeight(c.Target), {c.Target.Left, c.Target.Top});
        else
            ::StretchBlt(target, c.Target.Left, c.Target.Top, RectWidth(c.Target), RectHeight(c.Target), source,
                         c.Source.Left, c.Source.Top, RectWidth(c.Source), RectHeight(c.Source), SRCCOPY);
        if (clipped)
            ::RestoreDC(target, -1);
    }
}

}  // namespace

void DrawImagePlan(const TskImagePlan& plan, TBitmap* dest, TBitmap* src)
{
    if (!dest || !src || src->Empty() || plan.Copies.empty())
        return;
    const HDC target = dest->Canvas()->Handle();
    TSaveDC saved(target);
    DrawPlanCopies(plan, target, src->Canvas()->Handle());
}

bool DrawImagePlanOnto(const TskImagePlan& plan, HDC target, TPoint at, TBitmap* src)
{
    const bool tiled = std::any_of(plan.Copies.begin(), plan.Copies.end(),
                                   [](const TskImageCopy& c) { return c.RepeatX || c.RepeatY; });
    if (tiled)
        return false;
    if (!src || src->Empty() || plan.Copies.empty() || plan.Width <= 0 || plan.Height <= 0)
        return true;
    TSaveDC saved(target);
    ::OffsetViewportOrgEx(target, at.X, at.Y, nullptr);
    // A bitmap of the plan's size would have cut every copy at its edges.
    ::IntersectClipRect(target, 0, 0, plan.Width, plan.Height);
    DrawPlanCopies(plan, target, src->Canvas()->Handle());
    return true;
}

void DrawSkinSideBorders(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                         TPoint NewLB, TPoint NewRB, TRect NewClRect, HDC target, TBitmap* Src, TRect R, int NewW,
                         int NewH, bool LeftStretch, bool TopStretch, bool RightStretch, bool BottomStretch)
{
    const TskSkinImageArgs a = Args(LT, RT, LB, RB, ClRect, NewLT, NewRT, NewLB, NewRB, NewClRect, R, NewW, NewH,
                                    {LeftStretch, TopStretch, RightStretch, BottomStretch});
    const TskBorderPlans plans = PlanSkinBorderImages(a, 0, 0, SizeOf(Src));
    const int topHeight = plans.Top ? plans.Top->Height : 0;
    const auto draw = [&](const std::optional<TskImagePlan>& plan, auto placeOf) {
        if (!plan)
            return;
        const TPoint at = placeOf(*plan);
        if (DrawImagePlanOnto(*plan, target, at, Src))
            return;
        TBitmap strip;  // tiled copies lay their pattern from the device's origin: drawn apart
        SizeAndDraw(*plan, &strip, Src);
        ::BitBlt(target, at.X, at.Y, strip.Width(), strip.Height(), strip.Canvas()->Handle(), 0, 0, SRCCOPY);
    };
    draw(plans.Left, [&](const TskImagePlan&) { return TPoint{0, topHeight}; });
    draw(plans.Right, [&](const TskImagePlan& p) { return TPoint{NewW - p.Width, topHeight}; });
    draw(plans.Bottom, [&](const TskImagePlan& p) { return TPoint{0, NewH - p.Height}; });
}

void CreateSkinImage(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT, TPoint NewLB,
                     TPoint NewRB, TRect NewClRect, TBitmap* Dest, TBitmap* Src, TRect R, int NewW, int NewH, bool DrawClient,
                     bool LeftStretch, bool TopStretch, bool RightStretch, bool BottomStretch, bool StretchEffect,
                     int StretchType)
{
    const TStretchKeys keys{LeftStretch, TopStretch, RightStretch, BottomStretch, StretchEffect, StretchType};
    NinePart(Args(LT, RT, LB, RB, ClRect, NewLT, NewRT, NewLB, NewRB, NewClRect, R, NewW, NewH, keys, DrawClient), Dest, Src,
             true);
}

void CreateSkinWindowImage(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                           TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Dest, TBitmap* Src, TRect R, int NewW,
                           int NewH, bool DrawClient, bool LeftStretch, bool TopStretch, bool RightStretch,
                           bool BottomStretch, bool StretchEffect, int StretchType)
{
    CreateSkinImage(LT, RT, LB, RB, ClRect, NewLT, NewRT, NewLB, NewRB, NewClRect, Dest, Src, R, NewW, NewH, DrawClient,
                    LeftStretch, TopStretch, RightStretch, BottomStretch, StretchEffect, StretchType);
}

void CreateSkinImageNoRight(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                            TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Dest, TBitmap* Src, TRect R, int NewW,
                            int NewH, bool DrawClient, bool LeftStretch, bool TopStretch, bool RightStretch,
                            bool BottomStretch, bool StretchEffect, int StretchType)
{
    // There is no right column, so RightStretch has nothing to act on.
    const TStretchKeys keys{LeftStretch, TopStretch, RightStretch, BottomStretch, StretchEffect, StretchType};
    NinePart(Args(LT, RT, LB, RB, ClRect, NewLT, NewRT, NewLB, NewRB, NewClRect, R, NewW, NewH, keys, DrawClient), Dest, Src,
             false);
}

void CreateStretchImage(TBitmap* Dest, TBitmap* Src, TRect R, TRect ClRect, bool DrawClient)
{
    if (!Dest)
        return;
    DrawImagePlan(PlanStretchImage(R, ClRect, Dest->Width(), Dest->Height(), DrawClient, SizeOf(Src)), Dest, Src);
}

void CreateHSkinImage(int LO, int RO, TBitmap* Dest, TBitmap* Src, TRect R, int Width, int /*Height*/, bool Stretch)
{
    SizeAndDraw(PlanHSkinImage(THPart::Full, LO, RO, R, Width, Stretch, SizeOf(Src)), Dest, Src);
}

void CreateHSkinImageNoRight(int LO, int RO, TBitmap* Dest, TBitmap* Src, TRect R, int Width, int /*Height*/, bool Stretch)
{
    SizeAndDraw(PlanHSkinImage(THPart::NoRight, LO, RO, R, Width, Stretch, SizeOf(Src)), Dest, Src);
}

void CreateHSkinImageMiddle(int LO, int RO, TBitmap* Dest, TBitmap* Src, TRect R, int Width, int /*Height*/, bool Stretch)
{
    SizeAndDraw(PlanHSkinImage(THPart::Middle, LO, RO, R, Width, Stretch, SizeOf(Src)), Dest, Src);
}

void CreateVSkinImage(int TO, int BO, TBitmap* Dest, TBitmap* Src, TRect R, int /*Width*/, int Height, bool Stretch)
{
    SizeAndDraw(PlanVSkinImage(TO, BO, R, Height, Stretch, SizeOf(Src)), Dest, Src);
}

void CreateSkinBorderImages(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                            TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* LeftB, TBitmap* TopB, TBitmap* RightB,
                            TBitmap* BottomB, TBitmap* Src, TRect R, int NewW, int NewH, bool LeftStretch, bool TopStretch,
                            bool RightStretch, bool BottomStretch)
{
    const TskSkinImageArgs a = Args(LT, RT, LB, RB, ClRect, NewLT, NewRT, NewLB, NewRB, NewClRect, R, NewW, NewH,
                                    {LeftStretch, TopStretch, RightStretch, BottomStretch});
    const TskBorderPlans plans = PlanSkinBorderImages(a, TopB ? TopB->Height() : 0, BottomB ? BottomB->Height() : 0, SizeOf(Src));
    if (plans.Top)
        SizeAndDraw(*plans.Top, TopB, Src);
    if (plans.Bottom)
        SizeAndDraw(*plans.Bottom, BottomB, Src);
    if (plans.Left)
        SizeAndDraw(*plans.Left, LeftB, Src);
    if (plans.Right)
        SizeAndDraw(*plans.Right, RightB, Src);
}

TFBitmap::TFBitmap(HBITMAP bitmap)
{
    BITMAP header{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof(header), &header) || header.bmWidth <= 0 || header.bmHeight == 0)
        return;
    const int width = header.bmWidth, height = std::abs(header.bmHeight);
    BITMAPINFO info = TopDownDibInfo(width, height, 24);
    void* bits = nullptr;
    m_dib.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!m_dib || !bits)
        return;
    {
        TWindowDC screen(nullptr);  // released at once
        ::GetDIBits(screen.Get(), bitmap, 0, height, bits, &info, DIB_RGB_COLORS);
    }
    m_bits = static_cast<std::uint8_t*>(bits);
    m_width = width;
    m_height = height;
    m_rows.resize(height);
    for (int y = 0; y < height; ++y)
        m_rows[y] = m_bits + y * BgrStride(width);
    m_dc.Reset(::CreateCompatibleDC(nullptr));
    if (m_dc)
        m_original = ::SelectObject(m_dc.Get(), m_dib.Get());
}

TFBitmap::~TFBitmap()
{
    if (m_dc && m_original)
        ::SelectObject(m_dc.Get(), m_original);
}

int CreateRegionDataFromMask(TBitmap* Mask, int X, int Y, std::vector<std::uint8_t>& Data)
{
    if (!Mask || Mask->Empty())
        return 0;
    const TMaskPixels pixels(Mask);
    std::vector<TRect> runs;
    CollectMaskRuns(pixels.View(), X, Y, runs);
    Data = RegionDataBlock(runs, {X, Y, X + Mask->Width(), Y + Mask->Height()});
    return static_cast<int>(Data.size());
}

HRGN RegionFromRects(const std::vector<TRect>& rects, const TRect& bound)
{
    const std::vector<std::uint8_t> block = RegionDataBlock(rects, bound);
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(block.size()), reinterpret_cast<const RGNDATA*>(block.data()));
}

void CreateRegionFromMask(HRGN& Rgn, TBitmap* Mask)
{
    Rgn = nullptr;
    std::vector<std::uint8_t> data;
    if (CreateRegionDataFromMask(Mask, 0, 0, data) == 0)
        return;
    Rgn = ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

void CreateSkinMaskBorders(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                           TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Mask, TBitmap* TopM, TBitmap* LeftM,
                           TBitmap* RightM, TBitmap* BottomM, int NewW, int /*NewH*/)
{
    const TskBorderPlans plans =
        PlanSkinMaskBorders({LT, RT, LB, RB, ClRect}, {NewLT, NewRT, NewLB, NewRB, NewClRect}, SizeOf(Mask), NewW);
    auto strip = [&](const std::optional<TskImagePlan>& plan, TBitmap* bitmap) {
        if (!plan || !bitmap)
            return;
        bitmap->SetSize(plan->Width, plan->Height);
        bitmap->Canvas()->Brush()->SetColor(clWhite);  // pixels no copy reaches are outside
        bitmap->Canvas()->FillRect({0, 0, plan->Width, plan->Height});
        DrawImagePlan(*plan, bitmap, Mask);
    };
    strip(plans.Top, TopM);
    strip(plans.Left, LeftM);
    strip(plans.Right, RightM);
    strip(plans.Bottom, BottomM);
}

void CreateSkinRegion(HRGN& Rgn, TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                      TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Mask, int NewW, int NewH)
{
    Rgn = nullptr;
    const TMaskPixels pixels(Mask);
    const auto rects =
        SkinRegionRects({LT, RT, LB, RB, ClRect}, {NewLT, NewRT, NewLB, NewRB, NewClRect}, pixels.View(), NewW, NewH);
    if (rects)
        Rgn = RegionFromRects(*rects, {0, 0, NewW, NewH});
}

void GetDesktopArea(bool WorkArea, RECT& R)
{
    if (WorkArea)
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &R, 0);
    else
        R = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void GetMonitorWorkArea(HWND Window, bool WorkArea, RECT& R)
{
    const TskPlatformFlags& flags = PlatformFlags();
    if (::GetSystemMetrics(SM_CMONITORS) > 1 && flags.GetMonitorInfoA && flags.MonitorFromWindow) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (flags.GetMonitorInfoA(flags.MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST), &info))
            R = WorkArea ? info.rcWork : info.rcMonitor;
        return;
    }
    GetDesktopArea(WorkArea, R);
}
