#include "skin/form/SkinObjectGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

using int64 = std::int64_t;

// Skin values are any 32-bit numbers; sums and products are taken in 64 bits and brought back here.
int Sat(int64 value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int64 Abs64(int64 value) { return value < 0 ? -value : value; }

double Clamp01(double k)
{
    if (!(k > 0))  // also NaN
        return 0;
    return k < 1 ? k : 1;
}

// (value - minimum) / (maximum - minimum), 0 for an empty range, inside 0..1.
double RangeFraction(int value, int minimum, int maximum)
{
    const int64 span = int64{maximum} - minimum;
    if (span == 0)
        return 0;
    return Clamp01(static_cast<double>(int64{value} - minimum) / static_cast<double>(span));
}

// An addition that saturates instead of overflowing on hostile coordinates.
int Add(int a, int64 b) { return Sat(int64{a} + b); }

int64 Step(int64 value) { return value == 0 ? 1 : value; }

}  // namespace

int RoundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    const double floor = std::floor(value);
    const double diff = value - floor;
    auto result = static_cast<int64>(floor);
    if (diff > 0.5 || (diff == 0.5 && (result & 1) != 0))
        ++result;
    return Sat(result);
}

int RaiseLower(int value, int low, int high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

double ClampMorphFactor(double factor) { return Clamp01(factor); }

double NextMorphFactor(double factor, bool active)
{
    return ClampMorphFactor(active ? factor + kMorphStep : factor - kMorphStep);
}

bool MorphUnfinished(double factor, bool active) { return active ? factor < 1 : factor > 0; }

bool PointOnMask(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

TPoint AlignedTextOrigin(const TRect& r, TAlignment alignment, int textWidth, int textHeight)
{
    int x;
    switch (alignment) {
    case taLeftJustify: x = r.Left; break;
    case taRightJustify: x = Add(r.Right, -int64{textWidth}); break;
    default: x = Add(r.Left, int64{RectWidth(r) / 2} - textWidth / 2); break;
    }
    return {x, Add(r.Top, int64{RectHeight(r) / 2} - textHeight / 2)};
}

std::vector<TskBitLabelCell> BitLabelCells(const String& text, const std::vector<String>& symbolRows,
                                           const TRect& activeRect, int symbolWidth, int symbolHeight, int bitmapWidth)
{
    std::vector<TskBitLabelCell> cells;
    if (symbolWidth <= 0 || symbolHeight <= 0)
        return cells;
    const int64 sw = symbolWidth, sh = symbolHeight;
    for (size_t i = 1; i <= text.size(); ++i) {
        const int64 overflow = std::max<int64>(static_cast<int64>(i) * sw - bitmapWidth, 0);
        for (size_t row = 0; row < symbolRows.size(); ++row) {
            const size_t column = symbolRows[row].find(text[i - 1]);
            if (column == String::npos)
                continue;
            const auto c = static_cast<int64>(column), r = static_cast<int64>(row);
            const TRect dest{Sat((static_cast<int64>(i) - 1) * sw), 0, Sat(static_cast<int64>(i) * sw - overflow),
                             symbolHeight};
            if (!IsNullRect(dest))
                cells.push_back({{Add(activeRect.Left, c * sw), Add(activeRect.Top, r * sh),
                                  Add(activeRect.Left, (c + 1) * sw - overflow), Add(activeRect.Top, (r + 1) * sh)},
                                 dest});
            break;
        }
        if (overflow > 0)
            break;
    }
    return cells;
}

TPoint GaugeProgressPos(int value, int minimum, int maximum, bool vertical, int width, int height)
{
    const double k = RangeFraction(value, minimum, maximum);
    if (vertical)
        return {0, RoundToInt(height * (1 - k))};
    return {RoundToInt(k * width), 0};
}

TPoint FrameStripFrameSize(const TRect& activeRect, int count, bool vertical)
{
    if (count <= 0)
        return {};
    if (vertical)
        return {RectWidth(activeRect), RectHeight(activeRect) / count};
    return {RectWidth(activeRect) / count, RectHeight(activeRect)};
}

TRect FrameStripCell(const TRect& activeRect, int frame, int frameWidth, int frameHeight, bool vertical)
{
    const int64 before = int64{frame} - 1;
    if (vertical)
        return {activeRect.Left, Add(activeRect.Top, before * frameHeight), Add(activeRect.Left, frameWidth),
                Add(activeRect.Top, int64{frame} * frameHeight)};
    return {Add(activeRect.Left, before * frameWidth), activeRect.Top, Add(activeRect.Left, int64{frame} * frameWidth),
            Add(activeRect.Top, frameHeight)};
}

int FrameIndexOfValue(int value, int minimum, int maximum, int count)
{
    if (count < 2)
        return 1;
    const int64 step = (int64{maximum} - minimum) / (int64{count} - 1);
    if (step == 0)
        return 1;
    const int64 index = Abs64(int64{value} - minimum) / Abs64(step) + 1;
    return static_cast<int>(std::min<int64>(index, count));
}

std::optional<int> AngleOfPoint(int x, int y, int width, int height)
{
    x = RaiseLower(x, 0, width);
    y = RaiseLower(y, 0, height);
    const int cx = width / 2, cy = height / 2;
    int base = -1;
    if (x <= cx && y < cy)
        base = 90;
    if (x < cx && y >= cy)
        base = 180;
    if (x >= cx && y > cy)
        base = 270;
    if (x > cx && y <= cy)
        base = 0;
    if (base < 0)
        return std::nullopt;  // the exact centre
    const double dx = static_cast<double>(int64{cx} - x), dy = static_cast<double>(int64{cy} - y);
    const double d = std::sqrt(dx * dx + dy * dy);
    const double r = Clamp01((base == 0 || base == 180 ? std::fabs(dy) : std::fabs(dx)) / d);
    const int a = RoundToInt(base + std::asin(r) * 180 / std::numbers::pi);
    const int result = 270 - a;
    return result < 0 ? result + 360 : result;
}

bool RegulatorRoundStep(TskRegulatorDrag& drag, int current, int count, int minimum, int maximum)
{
    const int64 n = int64{count} - 1;
    bool stepped = false;
    if (n > 0) {
        const int64 angleStep = Step(360 / n), valueStep = Step((int64{maximum} - minimum) / n);
        bool upward;
        int64 move;
        if (Abs64(int64{current} - drag.previous) > 300) {
            // The pointer crossed straight down (359 -> 0 or back) between two moves.
            drag.last = current;
            move = angleStep;
            upward = current < drag.previous;
        } else {
            upward = current >= drag.last;
            move = Abs64(int64{current} - drag.last);
        }
        if (move >= angleStep) {
            drag.last = current;
            drag.workingValue = RaiseLower(Sat(int64{drag.workingValue} + (upward ? valueStep : -valueStep)), minimum, maximum);
            stepped = true;
        }
    }
    drag.previous = current;
    return stepped;
}

bool RegulatorLinearStep(TskRegulatorDrag& drag, int current, int span, int count, int minimum, int maximum)
{
    const int64 n = int64{count} - 1;
    bool stepped = false;
    if (n > 0) {
        const int64 pixelStep = Step(span / n), valueStep = Step((int64{maximum} - minimum) / n);
        if (Abs64(int64{current} - drag.last) >= pixelStep) {
            const bool down = current < drag.last;
            drag.last = current;
            drag.workingValue = RaiseLower(Sat(int64{drag.workingValue} + (down ? -valueStep : valueStep)), minimum, maximum);
            stepped = true;
        }
    }
    drag.previous = current;
    return stepped;
}

bool TrackBarVertical(TPoint begin, TPoint end)
{
    return Abs64(int64{begin.Y} - end.Y) >= Abs64(int64{end.X} - begin.X);
}

TPoint TrackBarButtonPos(int value, int minimum, int maximum, TPoint begin, TPoint end, bool vertical)
{
    const double k = RangeFraction(value, minimum, maximum);
    if (vertical)
        return {begin.X, Add(end.Y, RoundToInt((1 - k) * static_cast<double>(int64{begin.Y} - end.Y)))};
    return {Add(begin.X, RoundToInt(k * static_cast<double>(int64{end.X} - begin.X))), begin.Y};
}

int TrackBarValue(TPoint thumb, int minimum, int maximum, TPoint begin, TPoint end, bool vertical)
{
    double k = 0;
    if (vertical) {
        const int64 span = int64{begin.Y} - end.Y;
        if (span != 0)
            k = 1 - static_cast<double>(int64{thumb.Y} - end.Y) / static_cast<double>(span);
    } else {
        const int64 span = int64{end.X} - begin.X;
        if (span != 0)
            k = static_cast<double>(int64{thumb.X} - begin.X) / static_cast<double>(span);
    }
    return Add(minimum, RoundToInt(static_cast<double>(int64{maximum} - minimum) * Clamp01(k)));
}

TRect TrackBarButtonRect(TPoint center, int width, int height)
{
    const int left = Add(center.X, -int64{width / 2}), top = Add(center.Y, -int64{height / 2});
    return {left, top, Add(left, width), Add(top, height)};
}

TPoint TrackBarPressPoint(TPoint r, TPoint begin, TPoint end, bool vertical)
{
    if (vertical)
        return {begin.X, RaiseLower(r.Y, end.Y, begin.Y)};
    return {RaiseLower(r.X, begin.X, end.X), begin.Y};
}

std::optional<TPoint> TrackBarDragPoint(TPoint r, TPoint last, TPoint thumb, TPoint begin, TPoint end, bool vertical)
{
    if (vertical) {
        const int64 c = int64{r.Y} + thumb.Y - last.Y;
        if (end.Y <= c && c <= begin.Y)
            return TPoint{thumb.X, static_cast<int>(c)};
        return std::nullopt;
    }
    const int64 c = int64{r.X} + thumb.X - last.X;
    if (begin.X <= c && c <= end.X)
        return TPoint{static_cast<int>(c), thumb.Y};
    return std::nullopt;
}

int CaptionEdgeKind(TPoint objectSize, const TRect& r, const TskFrameCorners& k)
{
    if (objectSize.X == RectWidth(r) && objectSize.Y == RectHeight(r))
        return 0;
    if (r.Top <= k.LT.Y && r.Bottom < k.RT.Y)
        return 1;
    if (r.Top >= k.LB.Y && r.Bottom > k.RB.Y)
        return 2;
    if (k.LT.Y < r.Top || r.Bottom <= k.LB.Y)
        return 4;
    return 3;
}

TPoint CaptionHorizontalEnds(int kind, const TRect& r, const TskFrameCorners& k)
{
    auto end = [](int64 width) { return Sat(std::max<int64>(width, 0)); };
    if (kind == 1)
        return {end(int64{k.LT.X} - r.Left), end(int64{r.Right} - k.RT.X)};
    if (kind == 2)
        return {end(int64{k.LB.X} - r.Left), end(int64{r.Right} - k.RB.X)};
    return {};
}

TPoint CaptionVerticalEnds(int kind, const TRect& r, const TskFrameCorners& k)
{
    auto end = [](int64 height) { return Sat(std::max<int64>(height, 0)); };
    if (kind == 3)
        return {end(int64{k.LT.Y} - r.Top), end(int64{r.Bottom} - k.LB.Y)};
    if (kind == 4)
        return {end(int64{k.RT.Y} - r.Top), end(int64{r.Bottom} - k.RB.Y)};
    return {};
}

TRect CaptionTextArea(const TRect& textRect, int objectWidth, int skinWidth, const TRect& frameRect,
                      const TRect& frameTextRect)
{
    TRect area = textRect;
    if (!IsNullRect(textRect))
        area.Right = Sat(int64{objectWidth} - (int64{skinWidth} - textRect.Right));
    if (!IsNullRect(frameRect)) {
        area.Top = Add(area.Top, frameTextRect.Top);
        area.Left = Add(area.Left, frameTextRect.Left);
        area.Right = Sat(int64{area.Right} - (int64{RectWidth(frameRect)} - frameTextRect.Right));
    }
    return area;
}

TRect CaptionAnimationFrame(const TRect& animateRect, const TRect& skinRect, int count, int frame)
{
    if (count < 1)
        count = 1;
    const int64 before = int64{frame} - 1;
    if (RectHeight(animateRect) > RectHeight(skinRect)) {
        const int64 h = RectHeight(animateRect) / count;
        return {animateRect.Left, Add(animateRect.Top, before * h), animateRect.Right, Add(animateRect.Top, frame * h)};
    }
    const int64 w = RectWidth(animateRect) / count;
    return {Add(animateRect.Left, before * w), animateRect.Top, Add(animateRect.Left, frame * w), animateRect.Bottom};
}

bool CaptionAnimationTick(TskCaptionAnimation& animation, int interval, int count, bool active)
{
    if (animation.elapsed < interval) {
        animation.elapsed = Add(animation.elapsed, 25);
        return false;
    }
    if (active && animation.frame <= count) {
        ++animation.frame;
    } else if (!active && animation.frame > 0) {
        --animation.frame;
    } else {
        return false;
    }
    animation.elapsed = 25;
    return true;
}

int CaptionAnimationStartFrame(bool active, int count, bool inactiveAnimation)
{
    if (active)
        return 1;
    return inactiveAnimation ? count : 0;
}

TRect MainMenuItemRect(int previousRight, const TRect& menuArea, const TRect& skinRect, const TRect& textRect,
                       int textWidth)
{
    const int64 width = int64{RectWidth(skinRect)} + textRect.Left - textRect.Right + textWidth + 2;
    const int left = previousRight != 0 ? previousRight : menuArea.Left;
    return {left, menuArea.Top, Add(left, width), Add(menuArea.Top, RectHeight(skinRect))};
}

TRect AnimationFrameRect(const TRect& a, TPoint frameSize, int frame)
{
    return {Add(a.Left, (int64{frame} - 1) * frameSize.X), a.Top, Add(a.Left, int64{frame} * frameSize.X),
            Add(a.Top, frameSize.Y)};
}

int AnimationSetFrame(int n, int count, bool forward)
{
    if (count < 1)
        count = 1;
    if (forward)
        return n > count ? 1 : n;
    return n <= 0 ? count : n;
}

bool AnimationFrameTick(TskFrameAnimation& animation, int interval, int count, bool cycle)
{
    if (animation.elapsed < interval) {
        animation.elapsed = Add(animation.elapsed, 25);
        return false;
    }
    if (animation.forward) {
        animation.frame = AnimationSetFrame(Add(animation.frame, 1), count, true);
        if (!cycle && animation.frame == count)
            animation.active = false;  // the strip stops on its last frame
    } else {
        animation.frame = AnimationSetFrame(Add(animation.frame, -1), count, false);
        if (animation.frame == 1)
            animation.active = false;
    }
    animation.elapsed = 25;
    return true;
}
