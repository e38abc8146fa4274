#pragma once
// What the skinned text fields that keep a native edit share in painting: a canvas over a context
// they do not own, the text colours of a field painted over its own background, the validation of a
// WM_PAINT whose picture the erase already made, and the font of the text a disabled field draws
// itself.
#include "rtl/String.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Messages.h"

#include <windows.h>

#include <functional>

class TFont;

// A canvas over a device context it does not own.
class TskDCCanvas {
public:
    explicit TskDCCanvas(HDC dc) { m_canvas.SetHandle(dc); }
    ~TskDCCanvas() { m_canvas.SetHandle(nullptr); }
    TskDCCanvas(const TskDCCanvas&) = delete;
    TskDCCanvas& operator=(const TskDCCanvas&) = delete;
    TCanvas* operator->() { return &m_canvas; }
    TCanvas* Get() { return &m_canvas; }

private:
    TCanvas m_canvas;
};

// The answer to CN_CTLCOLOREDIT and CN_CTLCOLORSTATIC of a field whose background is painted by
// someone else: transparent text in the font's colour over a null brush.
void AnswerClearTextColours(TMessage& message, TColor fontColor);

// A WM_PAINT after the erase already painted everything: only validates (the message's own context
// needs nothing).
void ValidateWithoutPainting(HWND window, TMessage& message);

// Runs paint on the message's context, or on a BeginPaint context when it brings none.
void PaintOnMessageDC(HWND window, TMessage& message, const std::function<void(HDC)>& paint);
// WM_PAINT of a field whose erase paints its background when eraseDraws: after such an erase only a
// validation; an enabled field lets the native edit paint (its erase then draws); a disabled one
// draws its own text with paintDisabled.
void PaintTextFieldClient(HWND window, TMessage& message, bool& paintedByErase, bool eraseDraws, bool enabled,
                          const std::function<void()>& paintNative, const std::function<void(HDC)>& paintDisabled);

// The skin's font values for a disabled field's own text.
struct TskDisabledTextFont {
    bool fromSkin = false;  // skinned with UseSkinFont: name, height and style from the skin
    String name;
    int height = 14;
    TFontStyles style;
    TFont* defaultFont = nullptr;  // otherwise this one
    TColor color = clGrayText;
    BYTE charset = 1;
};

// Selects that font on the canvas with a clear brush.
void PrepareDisabledText(TCanvas* canvas, const TskDisabledTextFont& font);
