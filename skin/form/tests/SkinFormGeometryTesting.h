#pragma once
// What the form-geometry tests share: a frame picture like the ones we ship, and readable rectangles
// and points in failure messages.
#include "skin/form/SkinFormInfo.h"

#include <algorithm>
#include <ostream>
#include <vector>

inline void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << "," << p.Y << ")"; }

// Every pixel of a width x height area that a rectangle list covers.
inline std::vector<bool> Covered(const std::vector<TRect>& rects, int width, int height)
{
    std::vector<bool> covered(static_cast<std::size_t>(width) * height, false);
    for (const TRect& r : rects)
        for (long long y = std::max(r.Top, 0); y < std::min(r.Bottom, height); ++y)
            for (long long x = std::max(r.Left, 0); x < std::min(r.Right, width); ++x)
                covered[static_cast<std::size_t>(y * width + x)] = true;
    return covered;
}

// A 320 x 170 frame picture: corners 40 px wide and 30 / 5 px high, a 5-px border, hit-test corners 8 px in.
constexpr int kFrameW0 = 320, kFrameH0 = 170;
inline TskFormInfo TestFrameInfo()
{
    TskFormInfo f;
    f.lefttoppoint = {40, 30};
    f.righttoppoint = {280, 30};
    f.leftbottompoint = {40, 165};
    f.rightbottompoint = {280, 165};
    f.clientrect = {5, 30, 315, 165};
    f.captionrect = {34, 1, 210, 29};
    f.buttonsrect = {217, 1, 319, 29};
    f.hittestlefttoppoint = {8, 8};
    f.hittestrighttoppoint = {312, 8};
    f.hittestleftbottompoint = {8, 162};
    f.hittestrightbottompoint = {312, 162};
    f.maskrectarea = {5, 30, 315, 165};
    f.iconrect = {9, 7, 25, 23};
    f.borderwidth = 5;
    return f;
}
