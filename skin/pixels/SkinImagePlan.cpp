#include "skin/pixels/SkinImagePlan.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool SaneValue(long long v) { return v >= -kMaxSkinCoordinate && v <= kMaxSkinCoordinate; }
bool SaneRect(const TRect& r) { return SaneValue(r.Left) && SaneValue(r.Top) && SaneValue(r.Right) && SaneValue(r.Bottom); }
bool SanePoint(const TPoint& p) { return SaneValue(p.X) && SaneValue(p.Y); }
bool SaneFrame(const TskImageFrame& f)
{
    return SanePoint(f.LT) && SanePoint(f.RT) && SanePoint(f.LB) && SanePoint(f.RB) && SaneRect(f.ClRect);
}

bool Positive(const TRect& r) { return r.Right > r.Left && r.Bottom > r.Top; }

// Collects the copies of one image. Source rectangles are given relative to the skin rectangle.
class TPlanner {
public:
    TPlanner(int width, int height, const TRect& skinRect, TPictureSize picture)
        : m_skinRect(skinRect), m_picture(picture)
    {
        m_plan.Width = std::max(0, width);
        m_plan.Height = std::max(0, height);
        m_inert = m_plan.Width > kMaxImageSide || m_plan.Height > kMaxImageSide;
    }

    void Copy(const TRect& source, const TRect& target) { Copy(source, target, {0, 0, m_plan.Width, m_plan.Height}); }

    void Copy(TRect source, TRect target, const TRect& clip)
    {
        if (m_inert || !Positive(source) || !Positive(target))
            return;
        source = OffsetRect(source, m_skinRect.Left, m_skinRect.Top);
        const TRect drawable = IntersectRects(clip, {0, 0, m_plan.Width, m_plan.Height});
        if (IsNullRect(IntersectRects(target, drawable)))
            return;
        const TRect inside = IntersectRects(source, {0, 0, m_picture.Width, m_picture.Height});
        if (inside != source) {
            // A section partly outside the skin picture: an unscaled copy keeps the part that exists,
            // a scaled one is left out rather than read outside the picture.
            if (RectWidth(source) != RectWidth(target) || RectHeight(source) != RectHeight(target) || IsNullRect(inside))
                return;
            target = {target.Left + inside.Left - source.Left, target.Top + inside.Top - source.Top,
                      target.Right + inside.Right - source.Right, target.Bottom + inside.Bottom - source.Bottom};
            source = inside;
        }
        m_plan.Copies.push_back({source, target, drawable});
    }

    // Target covered by the tile repeated along the axes that repeat (scaled along the others). A
    // tile that leaves the skin picture is left out; the target starts at the first tile that
    // reaches into the image, so its numbers stay small.
    void Repeat(TRect tile, TRect target, bool repeatX, bool repeatY, const TRect& clip)
    {
        if (m_inert || !Positive(tile) || !Positive(target))
            return;
        tile = OffsetRect(tile, m_skinRect.Left, m_skinRect.Top);
        const TRect drawable = IntersectRects(clip, {0, 0, m_plan.Width, m_plan.Height});
        if (IsNullRect(IntersectRects(target, drawable)) || IntersectRects(tile, {0, 0, m_picture.Width, m_picture.Height}) != tile)
            return;
        if (repeatX && target.Left < drawable.Left)
            target.Left += (drawable.Left - target.Left) / RectWidth(tile) * RectWidth(tile);
        if (repeatY && target.Top < drawable.Top)
            target.Top += (drawable.Top - target.Top) / RectHeight(tile) * RectHeight(tile);
        m_plan.Copies.push_back({tile, target, drawable, repeatX, repeatY});
    }
    void Repeat(const TRect& tile, const TRect& target, bool repeatX, bool repeatY)
    {
        Repeat(tile, target, repeatX, repeatY, {0, 0, m_plan.Width, m_plan.Height});
    }

    // An image larger than GDI can hold gets no copies; its tile loops end at once.
    int Width() const { return m_inert ? 0 : m_plan.Width; }
    int Height() const { return m_inert ? 0 : m_plan.Height; }
    TskImagePlan Take() { return std::move(m_plan); }

private:
    bool m_inert = false;
    TRect m_skinRect;
    TPictureSize m_picture;
    TskImagePlan m_plan;
};

// The builders' tile loop along one axis: tiles of length n laid at t0 + i*n for i = 0 .. (t1 - t0)
// div n, the last cut at t1. emit(offset, length) gets each non-empty tile that reaches into 0..limit.
template <typename Emit>
void Tile(long long n, long long t0, long long t1, long long limit, Emit emit)
{
    if (n <= 0)
        return;
    const long long count = (t1 - t0) / n;
    if (count < 0)
        return;
    for (long long i = t0 < 0 ? -t0 / n : 0; i <= count; ++i) {
        const long long x = t0 + i * n;
        if (x >= limit)
            break;
        const long long length = n - std::max(0LL, x + n - t1);
        if (length > 0 && x + length > 0)
            emit(static_cast<int>(x), static_cast<int>(length));
    }
}

// About how many tiles of length n laid from t0 to t1 reach into 0..limit.
long long VisibleTiles(long long n, long long t0, long long t1, long long limit)
{
    const long long span = std::min(t1, limit) - std::max(t0, 0LL);
    return n <= 0 || span <= 0 ? 0 : span / n + 2;
}

bool ManyTiles(long long tiles) { return tiles > kMaxTileCopies; }

int W(const TRect& r) { return RectWidth(r); }
int H(const TRect& r) { return RectHeight(r); }

// A horizontal edge: source columns s0..s1 of the rows sy0..sy1 into the target columns t0..t1 of
// the rows ty0..ty1, scaled or tiled.
void HorizontalEdge(TPlanner& p, bool stretch, int s0, int s1, int sy0, int sy1, int t0, int t1, int ty0, int ty1)
{
    if (stretch) {
        p.Copy({s0, sy0, s1, sy1}, {t0, ty0, t1, ty1});
        return;
    }
    if (ManyTiles(VisibleTiles(s1 - s0, t0, t1, p.Width()))) {
        p.Repeat({s0, sy0, s1, sy1}, {t0, ty0, t1, ty1}, true, false);
        return;
    }
    Tile(s1 - s0, t0, t1, p.Width(), [&](int x, int length) { p.Copy({s0, sy0, s0 + length, sy1}, {x, ty0, x + length, ty1}); });
}

void VerticalEdge(TPlanner& p, bool stretch, int s0, int s1, int sx0, int sx1, int t0, int t1, int tx0, int tx1)
{
    if (stretch) {
        p.Copy({sx0, s0, sx1, s1}, {tx0, t0, tx1, t1});
        return;
    }
    if (ManyTiles(VisibleTiles(s1 - s0, t0, t1, p.Height()))) {
        p.Repeat({sx0, s0, sx1, s1}, {tx0, t0, tx1, t1}, false, true);
        return;
    }
    Tile(s1 - s0, t0, t1, p.Height(), [&](int y, int length) { p.Copy({sx0, s0, sx1, s0 + length}, {tx0, y, tx1, y + length}); });
}

// The first position start + i*step (i >= 0) whose step reaches into the image at 0.
long long FirstVisible(long long start, long long step)
{
    return start >= 0 ? start : start + (-start / step) * step;
}

// The client section of the 9-part builders into the target rectangle client.
void Client(TPlanner& p, const TskSkinImageArgs& a, const TRect& client)
{
    const TRect& cl = a.Source.ClRect;
    const int cw = W(cl), ch = H(cl), nw = W(client), nh = H(client);
    if (!a.StretchEffect) {
        if (cw <= 0 || ch <= 0)
            return;  // an empty client picture cannot be tiled
        const long long right = static_cast<long long>(client.Left) + nw, bottom = static_cast<long long>(client.Top) + nh;
        if (ManyTiles(VisibleTiles(cw, client.Left, right, p.Width()) * VisibleTiles(ch, client.Top, bottom, p.Height()))) {
            p.Repeat(cl, client, true, true);
            return;
        }
        Tile(cw, client.Left, static_cast<long long>(client.Left) + nw, p.Width(), [&](int x, int width) {
            Tile(ch, client.Top, static_cast<long long>(client.Top) + nh, p.Height(), [&](int y, int height) {
                p.Copy({cl.Left, cl.Top, cl.Left + width, cl.Top + height}, {x, y, x + width, y + height});
            });
        });
        return;
    }
    if (nw <= 0 || nh <= 0 || cw <= 0 || ch <= 0)
        return;
    switch (a.StretchType) {
    case 0:
        p.Copy(cl, client);
        break;
    case 1:  // scaled to the client height, repeated side by side
        if (ManyTiles(VisibleTiles(cw, client.Left, client.Right, p.Width()))) {
            p.Repeat(cl, client, true, false, client);
            break;
        }
        for (long long x = FirstVisible(client.Left, cw); x < client.Right && x < p.Width(); x += cw)
            p.Copy(cl, {static_cast<int>(x), client.Top, static_cast<int>(x) + cw, client.Bottom}, client);
        break;
    case 2:  // scaled to the client width, repeated top to bottom
        if (ManyTiles(VisibleTiles(ch, client.Top, client.Bottom, p.Height()))) {
            p.Repeat(cl, client, false, true, client);
            break;
        }
        for (long long y = FirstVisible(client.Top, ch); y < client.Bottom && y < p.Height(); y += ch)
            p.Copy(cl, {client.Left, static_cast<int>(y), client.Right, static_cast<int>(y) + ch}, client);
        break;
    default:
        break;
    }
}

bool SaneArgs(const TskSkinImageArgs& a)
{
    return SaneFrame(a.Source) && SaneFrame(a.Target) && SaneRect(a.SkinRect) && SaneValue(a.NewWidth) &&
           SaneValue(a.NewHeight);
}

TskImagePlan PlanNinePart(const TskSkinImageArgs& a, TPictureSize picture, bool withRight)
{
    TPlanner p(a.NewWidth, a.NewHeight, a.SkinRect, picture);
    const TskImageFrame& s = a.Source;
    const TskImageFrame& t = a.Target;
    if (!SaneArgs(a) || s.RB.X == s.LT.X || s.RB.Y == s.LT.Y || picture.Width <= 0 || picture.Height <= 0)
        return p.Take();
    const int wr = W(a.SkinRect), hr = H(a.SkinRect), nW = p.Width(), nH = p.Height();
    const TRect& cl = s.ClRect;
    const TRect& ncl = t.ClRect;

    const int topEnd = withRight ? t.RT.X : nW;
    const int bottomEnd = withRight ? t.RB.X : nW;
    HorizontalEdge(p, a.TopStretch, s.LT.X, s.RT.X, 0, cl.Top, t.LT.X, topEnd, 0, ncl.Top);
    HorizontalEdge(p, a.BottomStretch, s.LB.X, s.RB.X, cl.Bottom, hr, t.LB.X, bottomEnd, ncl.Bottom, nH);
    VerticalEdge(p, a.LeftStretch, s.LT.Y, s.LB.Y, 0, cl.Left, t.LT.Y, t.LB.Y, 0, ncl.Left);
    if (withRight)
        VerticalEdge(p, a.RightStretch, s.RT.Y, s.RB.Y, cl.Right, wr, t.RT.Y, t.RB.Y, ncl.Right, nW);

    // The corners over the edges, in order 1 to 8.
    p.Copy({0, 0, s.LT.X, cl.Top}, {0, 0, t.LT.X, ncl.Top});
    p.Copy({0, cl.Top, cl.Left, s.LT.Y}, {0, ncl.Top, ncl.Left, t.LT.Y});
    if (withRight) {
        p.Copy({s.RT.X, 0, wr, cl.Top}, {t.RT.X, 0, nW, ncl.Top});
        p.Copy({cl.Right, cl.Top, wr, s.RT.Y}, {ncl.Right, ncl.Top, nW, t.RT.Y});
    }
    p.Copy({0, s.LB.Y, cl.Left, hr}, {0, t.LB.Y, ncl.Left, nH});
    p.Copy({cl.Left, cl.Bottom, s.LB.X, hr}, {ncl.Left, ncl.Bottom, t.LB.X, nH});
    if (withRight) {
        p.Copy({s.RB.X, cl.Bottom, wr, hr}, {t.RB.X, ncl.Bottom, nW, nH});
        p.Copy({cl.Right, s.RB.Y, wr, cl.Bottom}, {ncl.Right, t.RB.Y, nW, ncl.Bottom});
    }

    if (a.DrawClient) {
        TRect client = ncl;
        if (!withRight)
            client.Right = nW;
        Client(p, a, client);
    }
    return p.Take();
}

// A side strip of the border images or mask borders: rows s0..s1 of the source columns sx0..sx1
// repeated (or scaled) down a strip of height h, with the parts of the left or right edge above
// s0 and below s1 (from clientTop and to clientBottom) at its ends.
void SideStrip(TPlanner& p, bool stretch, int s0, int s1, int sx0, int sx1, int clientTop, int clientBottom, int h)
{
    const int w = p.Width();
    if (stretch)
        p.Copy({sx0, s0, sx1, s1}, {0, s0 - clientTop, w, h - (clientBottom - s1)});
    else
        VerticalEdge(p, false, s0, s1, sx0, sx1, 0, h, 0, w);
    if (s0 > clientTop)
        p.Copy({sx0, clientTop, sx1, s0}, {0, 0, w, s0 - clientTop});
    if (clientBottom > s1)
        p.Copy({sx0, s1, sx1, clientBottom}, {0, h - (clientBottom - s1), w, h});
}

}  // namespace

TskImageFrame TskSkinImageLayout::ResizedFrame(int newWidth, int newHeight) const
{
    const int dw = newWidth - RectWidth(SkinRect), dh = newHeight - RectHeight(SkinRect);
    const TskImageFrame& f = Frame;
    return {f.LT,
            {f.RT.X + dw, f.RT.Y},
            {f.LB.X, f.LB.Y + dh},
            {f.RB.X + dw, f.RB.Y + dh},
            {f.ClRect.Left, f.ClRect.Top, f.ClRect.Right + dw, f.ClRect.Bottom + dh}};
}

TskImagePlan PlanSkinImage(const TskSkinImageArgs& args, TPictureSize picture) { return PlanNinePart(args, picture, true); }

TskImagePlan PlanSkinImageNoRight(const TskSkinImageArgs& args, TPictureSize picture)
{
    return PlanNinePart(args, picture, false);
}

TskImagePlan PlanStretchImage(const TRect& skinRect, const TRect& clientRect, int width, int height, bool drawClient,
                              TPictureSize picture)
{
    TskSkinImageArgs a;
    if (!SaneRect(skinRect) || !SaneRect(clientRect) || !SaneValue(width) || !SaneValue(height)) {
        a.NewWidth = width;
        a.NewHeight = height;
        return TPlanner(width, height, skinRect, picture).Take();
    }
    const TRect& c = clientRect;
    a.Source = {{c.Left, c.Top}, {c.Right, c.Top}, {c.Left, c.Bottom}, {c.Right, c.Bottom}, c};
    const TRect n{c.Left, c.Top, c.Right + width - RectWidth(skinRect), c.Bottom + height - RectHeight(skinRect)};
    a.Target = {{n.Left, n.Top}, {n.Right, n.Top}, {n.Left, n.Bottom}, {n.Right, n.Bottom}, n};
    a.SkinRect = skinRect;
    a.NewWidth = width;
    a.NewHeight = height;
    a.DrawClient = drawClient;
    a.LeftStretch = a.TopStretch = a.RightStretch = a.BottomStretch = true;
    a.StretchEffect = true;
    a.StretchType = 0;
    return PlanSkinImage(a, picture);
}

TskImagePlan PlanHSkinImage(THPart part, int lo, int ro, const TRect& skinRect, int width, bool stretch, TPictureSize picture)
{
    const int wr = RectWidth(skinRect), hr = RectHeight(skinRect);
    TPlanner p(width, hr, skinRect, picture);
    if (!SaneRect(skinRect) || !SaneValue(lo) || !SaneValue(ro) || !SaneValue(width))
        return p.Take();
    if (part == THPart::Full || part == THPart::NoRight) {
        if (lo != 0)
            p.Copy({0, 0, lo, hr}, {0, 0, lo, hr});
    }
    if (part == THPart::Full && ro != 0)
        p.Copy({wr - ro, 0, wr, hr}, {width - ro, 0, width, hr});
    // The middle is always the skin rectangle without both parts; an empty middle draws nothing.
    const int m0 = lo, m1 = wr - ro;
    const int start = part == THPart::Middle ? 0 : lo;
    const int end = part == THPart::Full ? width - ro : width;
    HorizontalEdge(p, stretch, m0, m1, 0, hr, start, end, 0, hr);
    return p.Take();
}

TskImagePlan PlanVSkinImage(int to, int bo, const TRect& skinRect, int height, bool stretch, TPictureSize picture)
{
    const int wr = RectWidth(skinRect), hr = RectHeight(skinRect);
    TPlanner p(wr, height, skinRect, picture);
    if (!SaneRect(skinRect) || !SaneValue(to) || !SaneValue(bo) || !SaneValue(height))
        return p.Take();
    if (to != 0)
        p.Copy({0, 0, wr, to}, {0, 0, wr, to});
    if (bo != 0)
        p.Copy({0, hr - bo, wr, hr}, {0, height - bo, wr, height});
    VerticalEdge(p, stretch, to, hr - bo, 0, wr, to, height - bo, 0, wr);
    return p.Take();
}

TskBorderPlans PlanSkinBorderImages(const TskSkinImageArgs& a, int topHeight, int bottomHeight, TPictureSize picture)
{
    TskBorderPlans plans;
    if (!SaneArgs(a) || !SaneValue(topHeight) || !SaneValue(bottomHeight))
        return plans;
    const TskImageFrame& s = a.Source;
    const TskImageFrame& t = a.Target;
    const int wr = RectWidth(a.SkinRect), hr = RectHeight(a.SkinRect);
    const int newW = a.NewWidth, newH = a.NewHeight;

    // A strip across the whole width: the middle from x = 0, the corners over it.
    auto across = [&](int height, int sy0, int s0, int s1, int t0, int t1, bool stretch) {
        TPlanner p(newW, height, a.SkinRect, picture);
        if (stretch)
            p.Copy({s0, sy0, s1, sy0 + height}, {t0, 0, t1, height});
        else
            HorizontalEdge(p, false, s0, s1, sy0, sy0 + height, 0, newW, 0, height);
        p.Copy({0, sy0, s0, sy0 + height}, {0, 0, t0, height});
        p.Copy({s1, sy0, wr, sy0 + height}, {t1, 0, newW, height});
        return p.Take();
    };
    const int top = t.ClRect.Top;
    if (newW > 0 && top > 0 && s.RT.X - s.LT.X > 0) {
        plans.Top = across(top, 0, s.LT.X, s.RT.X, t.LT.X, t.RT.X, a.TopStretch);
        topHeight = top;
    }
    const int bottom = newH - t.ClRect.Bottom;
    if (newW > 0 && bottom > 0 && s.RB.X - s.LB.X > 0) {
        plans.Bottom = across(bottom, hr - bottom, s.LB.X, s.RB.X, t.LB.X, t.RB.X, a.BottomStretch);
        bottomHeight = bottom;
    }
    const int h = newH - bottomHeight - topHeight;
    const int left = t.ClRect.Left;
    if (left > 0 && h > 0 && s.LB.Y - s.LT.Y > 0) {
        TPlanner p(left, h, a.SkinRect, picture);
        SideStrip(p, a.LeftStretch, s.LT.Y, s.LB.Y, 0, left, s.ClRect.Top, s.ClRect.Bottom, h);
        plans.Left = p.Take();
    }
    const int right = newW - t.ClRect.Right;
    if (right >= 1 && h >= 1 && s.RB.Y - s.RT.Y >= 1) {
        TPlanner p(right, h, a.SkinRect, picture);
        SideStrip(p, a.RightStretch, s.RT.Y, s.RB.Y, s.ClRect.Right, wr, s.ClRect.Top, s.ClRect.Bottom, h);
        plans.Right = p.Take();
    }
    return plans;
}

TskBorderPlans PlanSkinMaskBorders(const TskImageFrame& s, const TskImageFrame& t, TPictureSize mask, int newW)
{
    TskBorderPlans plans;
    if (!SaneFrame(s) || !SaneFrame(t) || !SaneValue(newW))
        return plans;
    const int mw = mask.Width, mh = mask.Height;
    const TRect whole{0, 0, mw, mh};
    const TRect& cl = s.ClRect;
    const int h = RectHeight(t.ClRect);

    auto side = [&](int x0, int x1, int s0, int s1) {
        TPlanner p(x1 - x0, h, whole, mask);
        if (s1 != s0)
            VerticalEdge(p, false, s0, s1, x0, x1, 0, h, 0, x1 - x0);
        if (s0 > cl.Top)
            p.Copy({x0, cl.Top, x1, s0}, {0, 0, x1 - x0, s0 - cl.Top});
        if (cl.Bottom > s1)
            p.Copy({x0, s1, x1, cl.Bottom}, {0, h - (cl.Bottom - s1), x1 - x0, h});
        return p.Take();
    };
    if (cl.Left > 0 && h > 0)
        plans.Left = side(0, cl.Left, s.LT.Y, s.LB.Y);
    if (mw - cl.Right > 0 && h > 0)
        plans.Right = side(cl.Right, mw, s.RT.Y, s.RB.Y);

    auto across = [&](int y0, int y1, int s0, int s1, int t0, int t1) {
        TPlanner p(newW, y1 - y0, whole, mask);
        if (s1 != s0)
            HorizontalEdge(p, false, s0, s1, y0, y1, t0, t1, 0, y1 - y0);
        p.Copy({0, y0, s0, y1}, {0, 0, s0, y1 - y0});
        p.Copy({s1, y0, mw, y1}, {t1, 0, newW, y1 - y0});
        return p.Take();
    };
    if (newW > 0 && cl.Top > 0)
        plans.Top = across(0, cl.Top, s.LT.X, s.RT.X, t.LT.X, t.RT.X);
    if (newW >= 1 && mh - cl.Bottom >= 1)
        plans.Bottom = across(cl.Bottom, mh, s.LB.X, s.RB.X, t.LB.X, t.RB.X);
    return plans;
}

namespace {

// The source pixel of target pixel t along one axis: nearest neighbour when scaled (pixel i of a
// span takes source pixel i * source size / target size), the tile's pixel when repeated.
int SourceOf(int t, int targetStart, int sourceStart, long long sourceSize, long long targetSize, bool repeat)
{
    const long long offset = t - static_cast<long long>(targetStart);
    if (repeat)
        return static_cast<int>(sourceStart + ((offset % sourceSize) + sourceSize) % sourceSize);
    return static_cast<int>(sourceStart + offset * sourceSize / targetSize);
}

template <typename Image, typename Pixel>
void Execute(const TskImagePlan& plan, const Image& source, const Image& target, Pixel pixelAt)
{
    if (source.Empty() || target.Empty())
        return;
    constexpr std::size_t kBytes = sizeof(*pixelAt(source, 0, 0));
    std::vector<int> columns;
    for (const TskImageCopy& c : plan.Copies) {
        const TRect& s = c.Source;
        if (s.Left < 0 || s.Top < 0 || s.Right > source.Width || s.Bottom > source.Height || !Positive(s) || !Positive(c.Target))
            continue;
        const TRect area = IntersectRects(IntersectRects(c.Target, c.Clip), {0, 0, target.Width, target.Height});
        if (IsNullRect(area))
            continue;
        const long long sw = RectWidth(s), sh = RectHeight(s), tw = RectWidth(c.Target), th = RectHeight(c.Target);
        const bool sameWidth = sw == tw && !c.RepeatX;
        if (!sameWidth) {
            columns.resize(static_cast<std::size_t>(RectWidth(area)));
            for (int x = area.Left; x < area.Right; ++x)
                columns[x - area.Left] = SourceOf(x, c.Target.Left, s.Left, sw, tw, c.RepeatX);
        }
        const int width = RectWidth(area);
        for (int y = area.Top; y < area.Bottom; ++y) {
            const int sy = SourceOf(y, c.Target.Top, s.Top, sh, th, c.RepeatY);
            auto* to = pixelAt(target, area.Left, y);
            if (c.RepeatX) {
                // One tile from the source, then the row doubles what it already holds.
                const int period = static_cast<int>(std::min<long long>(sw, width));
                for (int x = 0; x < period; ++x)
                    std::memcpy(to + x, pixelAt(source, columns[static_cast<std::size_t>(x)], sy), kBytes);
                for (int done = period; done < width; done += std::min(done, width - done))
                    std::memcpy(to + done, to, kBytes * static_cast<std::size_t>(std::min(done, width - done)));
                continue;
            }
            if (sameWidth) {
                std::memmove(to, pixelAt(source, s.Left + area.Left - c.Target.Left, sy), kBytes * RectWidth(area));
                continue;
            }
            for (int x = area.Left; x < area.Right; ++x)
                std::memcpy(pixelAt(target, x, y), pixelAt(source, columns[x - area.Left], sy), kBytes);
        }
    }
}

}  // namespace

void ExecutePlan(const TskImagePlan& plan, const TBgrImage& source, const TBgrImage& target)
{
    Execute(plan, source, target, [](const TBgrImage& image, int x, int y) {
        return reinterpret_cast<std::uint8_t(*)[3]>(image.Pixel(x, y));
    });
}

void ExecutePlan(const TskImagePlan& plan, const TArgbImage& source, const TArgbImage& target)
{
    Execute(plan, source, target, [](const TArgbImage& image, int x, int y) { return image.Row(y) + x; });
}
