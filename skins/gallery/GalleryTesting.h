#pragma once
// What the gallery's tests share: each case runs with a skin we carry or, as "Plain", with none, and
// its picture is compared with skins/gallery/golden/<name>.png.
#include "skin/pixels/tests/GoldenPicture.h"
#include "skin/files/tests/SkinFileTesting.h"

#include "rtl/Conversions.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

inline void ExpectLooksLikeGalleryGolden(TBitmap& actual, const String& name)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    const auto golden =
        std::filesystem::path(Utf8ToString(root ? root : ".")) / "skins" / "gallery" / "golden" / (name + L".png");
    ExpectGoldenPicture(actual, golden, name + L".actual.png");
}

class TGallerySkinCase : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        name = GetParam();
        if (name != L"Plain")
            data.LoadFromCompressedFile(BuiltSkin(name));
    }
    TskSkinData* Skin() { return name == L"Plain" ? nullptr : &data; }

    String name;
    TskSkinData data{nullptr};
};

// The three skins we carry and the plain look, each case named after its skin.
inline auto GallerySkins()
{
    return testing::Values(L"Office2007", L"Default", L"Ember", L"Plain");
}
inline std::string GalleryCaseName(const testing::TestParamInfo<const wchar_t*>& info)
{
    return StringToUtf8(info.param);
}

// The screen rectangle as the display shows it (for windows that WM_PRINT does not draw whole).
inline std::unique_ptr<TBitmap> CaptureScreen(const RECT& rect)
{
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(rect.right - rect.left, rect.bottom - rect.top);
    const HDC screen = ::GetDC(nullptr);
    ::BitBlt(picture->Canvas()->Handle(), 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen, rect.left,
             rect.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

// The real cursor to the screen's bottom-right corner, where no gallery form stands: the display (and the
// cursor on it) is shared by the test programs that run one after another, and a control under the cursor
// draws itself hot.
inline void ParkCursorAwayFromTheForms()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

inline RECT WindowRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}
