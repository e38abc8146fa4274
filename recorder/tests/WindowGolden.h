#pragma once
// A window as the test display shows it, compared with recorder/tests/golden/<name>.png. For the
// tests that compile skin/files/tests/SkinFileTesting.cpp and link the PNG codec.
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/pixels/tests/GoldenPicture.h"
#include "testing/MessagePump.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <windows.h>

#include <filesystem>

// What the display shows now in `area` (screen coordinates).
inline void CaptureScreen(const RECT& area, TBitmap& picture)
{
    testing_support::ShowPaintedOnDisplay();
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(area.right - area.left, area.bottom - area.top);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(picture.Canvas()->Handle(), 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left,
             area.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
}

// The window as the display shows it now.
inline void CaptureWindow(HWND window, TBitmap& picture)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    CaptureScreen(r, picture);
}

inline void ExpectWindowLooksAsItsGolden(HWND window, const String& name)
{
    TBitmap picture;
    CaptureWindow(window, picture);
    ExpectGoldenPicture(picture, std::filesystem::path(SourceTreePath(L"recorder/tests/golden/" + name + L".png")),
                        name + L".actual.png");
}
