#include "pipeline/capture/VCRDef.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kWideLayoutShift = 24;

}  // namespace

COLORREF ReadScreenPixel(int x, int y)
{
    HDC screen = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (!screen)
        return CLR_INVALID;
    const COLORREF pixel = ::GetPixel(screen, x, y);
    ::DeleteDC(screen);
    return pixel;
}

RECT VideoSubRect(const RECT& r, int width, int height, POINT anchor, int anchorType, TScreenPixelReader readPixel)
{
    RECT area = r;
    switch (anchorType) {
    case 0:
        area = {r.left + anchor.x, r.top + anchor.y, r.left + anchor.x + width, r.top + anchor.y + height};
        break;
    case 1:
        area = {r.right - anchor.x - width, r.top + anchor.y, r.right - anchor.x, r.top + anchor.y + height};
        if (readPixel && readPixel(area.right - 21, area.top + 10) == kWhite) {
            area.left -= kWideLayoutShift;
            area.right -= kWideLayoutShift;
        }
        break;
    case 2:
        area = {r.left + anchor.x, r.bottom - anchor.y - height, r.left + anchor.x + width, r.bottom - anchor.y};
        break;
    case 3:
        area = {r.right - anchor.x - width, r.bottom - anchor.y - height, r.right - anchor.x, r.bottom - anchor.y};
        break;
    default:
        break;
    }
    return area;
}

RECT AlignSize8(const RECT& r)
{
    // Integer division truncates toward zero, as the rule wants for negative sizes too.
    const LONG width = (r.right - r.left) / 8 * 8;
    const LONG height = (r.bottom - r.top) / 8 * 8;
    return {r.left, r.top, r.left + width, r.top + height};
}

RECT DesktopRect()
{
    RECT rect{};
    HWND desktop = ::GetDesktopWindow();
    HWND shell = ::FindWindowExW(desktop, nullptr, L"Progman", nullptr);
    ::GetWindowRect(shell ? shell : desktop, &rect);
    return rect;
}
