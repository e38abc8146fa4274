#pragma once
// The values of an "edit" entry that every skinned text field keeping a native edit takes (the
// memo's "memo" entry is an edit entry with more), with what the fields make of them: the picture of
// their state and the font of a disabled field's own text.
#include "rtl/String.h"
#include "rtl/Types.h"
#include "skin/edits/TextFieldPaint.h"
#include "toolkit/graphics/Font.h"

class TskDataSkinEditControl;

struct TskTextFieldSkin {
    TRect ClientRect, SkinRect, ActiveSkinRect;  // an empty active rectangle is the skin rectangle
    String FontName = L"Arial";
    TFontStyles FontStyle;
    int FontHeight = 14;
    TColor FontColor = clBlack, ActiveFontColor = clBlack;
    bool StretchEffect = false;

    void Load(const TskDataSkinEditControl& entry);
    // The active picture while the mouse is over the field or it has the focus, else the normal one.
    const TRect& StateRect(bool active) const { return active ? ActiveSkinRect : SkinRect; }
    // With fromSkin (skinned and using the skin's font) the skin's name, height and style, else
    // defaultFont; in colour and charset.
    TskDisabledTextFont DisabledTextFont(bool fromSkin, TFont* defaultFont, TColor color, BYTE charset) const;
};
