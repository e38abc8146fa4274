#pragma once
// The file dialogs' tool buttons take their 16 x 16 glyphs from the program's bitmap resources
// "SP_BACK", "SP_UP", "SP_NEWFOLDER" and "SP_LVSTYLE" (linked into every program that uses the
// dialogs). A program without them shows the button's short caption instead, never an empty button.
#include "rtl/String.h"

class TskSkinSpeedButton;

// The glyph of that resource on the button, or the fallback caption when the program has none.
void SetToolButtonGlyph(TskSkinSpeedButton* button, const wchar_t* resourceName, const String& fallbackCaption);
