#pragma once
// The font a skinned control draws its text with, for the controls that copy an entry's font keys.
class TCanvas;
class TFont;
class TskSkinData;
struct TskSkinFontKeys;

// The entry's name, height and style with useSkinFont, else defaultFont as a whole; either way the
// character set of the skin's text table when it has one. The colour is the caller's to choose.
// Into a font of the control's own (the views hand theirs to a native control), or a canvas's.
void ApplySkinTextFont(TFont* font, const TskSkinFontKeys& keys, bool useSkinFont, TFont* defaultFont,
                       const TskSkinData* skinData);
void SelectSkinTextFont(TCanvas* canvas, const TskSkinFontKeys& keys, bool useSkinFont, TFont* defaultFont,
                        const TskSkinData* skinData);
