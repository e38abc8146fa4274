#pragma once
// A window as the test display shows it, compared with recorder/tests/golden/<name>.png. For the
// tests that compile skin/files/tests/SkinFileTesting.cpp and link the PNG codec.
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/pixels/tests/GoldenPicture.h"
#include "testing/MessagePump.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"

#include <windows.h>

#include <filesystem>

// The window as the display shows it now.
inline void CaptureWindow(HWND window, TBitmap& picture)
{
    testing_support::ShowPaintedOnDisplay();
    RECT r{};
    ::GetWindowRect(window, &r);
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(r.right - r.left, r.bottom - r.top);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(picture.Canvas()->Handle(), 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
}

inline void ExpectWindowLooksAsItsGolden(HWND window, const String& name)
{
    TBitmap picture;
    CaptureWindow(window, picture);
    ExpectGoldenPicture(picture, std::filesystem::path(SourceTreePath(L"recorder/tests/golden/" + name + L".png")),
                        name + L".actual.png");
}
