#include "skin/dialogs/ToolButtonGlyphs.h"

#include "skin/controls/SkinSpeedButton.h"
#include "toolkit/graphics/Bitmap.h"

#include <windows.h>

void SetToolButtonGlyph(TskSkinSpeedButton* button, const wchar_t* resourceName, const String& fallbackCaption)
{
    const auto handle = static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), resourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle) {
        button->SetCaption(fallbackCaption);
        return;
    }
    TBitmap glyph;
    glyph.SetHandle(handle);
    button->SetNumGlyphs(1);
    button->SetGlyph(&glyph);
}
