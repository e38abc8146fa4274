#include "skin/controls/SkinHintGeometry.h"

#include <algorithm>

String ExpandLineSeparators(String text, const String& separator)
{
    if (separator.empty())
        return text;
    static const String lineBreak{L'\n', L'\r'};
    // Searching on after the inserted break: a separator made of LF or CR characters cannot loop.
    for (size_t at = text.find(separator); at != String::npos; at = text.find(separator, at + lineBreak.size()))
        text.replace(at, separator.size(), lineBreak);
    return text;
}

TskHintFit FitHintToSkin(int width, int height, const TskHintSkinFrame& frame, int extraWidth)
{
    const TRect& cr = frame.ClientRect;
    int w = width + cr.Left + (frame.PictureWidth - cr.Right) + extraWidth;
    int h = height + cr.Top + (frame.PictureHeight - cr.Bottom);
    int dx = w - frame.PictureWidth;
    int dy = h - frame.PictureHeight;
    if (frame.RightTop.X + dx < frame.LeftTop.X) {
        w += frame.LeftTop.X - (frame.RightTop.X + dx);
        dx = w - frame.PictureWidth;
    }
    if (frame.RightBottom.X + dx < frame.LeftBottom.X) {
        w += frame.LeftBottom.X - (frame.RightBottom.X + dx);
        dx = w - frame.PictureWidth;
    }
    if (frame.LeftBottom.Y + dy < frame.LeftTop.Y) {
        h += frame.LeftTop.Y - (frame.LeftBottom.Y + dy);
        dy = h - frame.PictureHeight;
    }
    if (frame.RightBottom.Y + dy < frame.RightTop.Y) {
        h += frame.RightTop.Y - (frame.RightBottom.Y + dy);
        dy = h - frame.PictureHeight;
    }
    TskHintFit fit;
    fit.Width = w;
    fit.Height = h;
    fit.ClientRect = {cr.Left, cr.Top, cr.Right + dx, cr.Bottom + dy};
    fit.LeftTop = frame.LeftTop;
    fit.RightTop = {frame.RightTop.X + dx, frame.RightTop.Y};
    fit.LeftBottom = {frame.LeftBottom.X, frame.LeftBottom.Y + dy};
    fit.RightBottom = {frame.RightBottom.X + dx, frame.RightBottom.Y + dy};
    return fit;
}

TRect PlaceHint(TPoint at, int width, int height, const TRect& limits)
{
    TRect r{at.X, at.Y, at.X + width, at.Y + height};
    if (r.Right > limits.Right) {
        r.Left -= width + 2;
        r.Right -= width + 2;
    }
    if (r.Bottom > limits.Bottom) {
        r.Top -= height + 2;
        r.Bottom -= height + 2;
    }
    return r;
}

std::vector<int> FadeInAlphaSteps(int alphaValue)
{
    std::vector<int> steps;
    const int step = std::max(1, alphaValue / 15);
    for (int alpha = 0; alpha < alphaValue;) {
        alpha = std::min(alpha + step, alphaValue);
        steps.push_back(alpha);
    }
    return steps;
}

namespace {

// Bytes from the start of block up to the first byte that is not `blank`, counted from the end:
// what is left of the block after that byte; 0 when every byte is blank.
std::size_t BytesAfterFirstMark(const std::uint8_t* block, std::size_t size, std::uint8_t blank)
{
    const auto* mark = std::find_if(block, block + size, [blank](std::uint8_t b) { return b != blank; });
    return mark == block + size ? 0 : static_cast<std::size_t>(block + size - mark - 1);
}

}  // namespace

int CursorHeightBelowHotSpot(const TskCursorMask& mask, int fallback)
{
    if (mask.BitsPerPixel != 1 || !mask.Bits || mask.Width <= 0 || mask.Height <= 0)
        return fallback;
    const std::size_t rowBytes = ((static_cast<std::size_t>(mask.Width) + 31) & ~std::size_t{31}) / 8;
    const std::size_t block = static_cast<std::size_t>(mask.Width) * rowBytes;
    if (block > mask.Size)
        return fallback;
    const std::uint8_t* andMask = mask.Bits + mask.Size - block;
    std::size_t left = BytesAfterFirstMark(andMask, block, 0xFF);
    // A monochrome cursor draws through its XOR mask: look there when the AND mask shows nothing.
    if (left == 0 && mask.Height >= 2 * mask.Width && 2 * block <= mask.Size)
        left = BytesAfterFirstMark(andMask - block, block, 0x00);
    return static_cast<int>(left / rowBytes) - mask.HotSpotY;
}
