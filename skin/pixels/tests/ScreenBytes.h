#pragma once
// Reading back what the screen shows, for tests that wait until a paint has reached the display.
#include "testing/MessagePump.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <windows.h>

#include <string>

// The bytes of what the screen shows in `r`, drawn into `picture`: two looks that agree tell a paint
// that has settled.
inline std::string ScreenBytes(const RECT& r, TBitmap& picture)
{
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(r.right - r.left, r.bottom - r.top);
    const HDC screen = ::GetDC(nullptr);
    ::BitBlt(picture.Canvas()->Handle(), 0, 0, picture.Width(), picture.Height(), screen, r.left, r.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    std::string bytes;
    for (int y = 0; y < picture.Height(); ++y)
        bytes.append(static_cast<const char*>(picture.ScanLine(y)), static_cast<size_t>(picture.Width()) * 3);
    return bytes;
}

// Pumps until what the display shows in `r` has settled: two looks, each after Wine has shown what this
// thread painted, agree. `picture` holds the last look. False when it kept changing for the stuck limit.
inline bool SettledOnDisplay(const RECT& r, TBitmap& picture)
{
    std::string before;
    return testing_support::PumpUntil([&] {
        testing_support::ShowPaintedOnDisplay();
        std::string now = ScreenBytes(r, picture);
        const bool settled = now == before;
        before = std::move(now);
        return settled;
    });
}
