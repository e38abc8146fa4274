#pragma once
// What the two skinned labels share: the font values they copy from their "stdlabel" entry, the
// canvas set up for skinned or plain text, and the text drawn enabled or embossed when disabled.
// Only the text of a label is skinned; no picture is drawn.
#include "rtl/String.h"
#include "rtl/Types.h"
#include "toolkit/Color.h"

#include <windows.h>

class TCanvas;
class TFont;
class TskSkinData;

struct TskLabelSkin {
    int SkinIndex = -1;
    // Copied from the last label entry loaded.
    String FontName;
    TFontStyles FontStyle;
    int FontHeight = 0;
    TColor FontColor = 0;

    bool Skinned() const { return SkinIndex != -1; }
    // Looks the entry up again; copies its values when it is a label entry.
    void Load(TskSkinData* skinData, const String& name);
    // The canvas font, colour and character set for the label's text.
    void PrepareCanvas(TCanvas* canvas, TskSkinData* skinData, TFont* font, TFont* defaultFont, bool useSkinFont,
                       bool useSkinColor) const;
    // Draws (or with DT_CALCRECT measures) text once, or embossed (highlight one pixel right and
    // down, then shadow in place) when disabled. ex draws through DrawTextEx.
    void DrawText(TCanvas* canvas, TskSkinData* skinData, const String& text, RECT& rect, UINT flags, bool enabled,
                  bool ex) const;
};
