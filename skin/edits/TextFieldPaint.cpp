#include "skin/edits/TextFieldPaint.h"

#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Font.h"

void AnswerClearTextColours(TMessage& message, TColor fontColor)
{
    const auto dc = reinterpret_cast<HDC>(message.WParam);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(fontColor)));
    message.Result = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
}

void ValidateWithoutPainting(HWND window, TMessage& message)
{
    if (message.WParam == 0) {
        PAINTSTRUCT ps;
        ::BeginPaint(window, &ps);
        ::EndPaint(window, &ps);
    }
    message.Result = 0;
}

void PaintTextFieldClient(HWND window, TMessage& message, bool& paintedByErase, bool eraseDraws, bool enabled,
                          const std::function<void()>& paintNative, const std::function<void(HDC)>& paintDisabled)
{
    if (paintedByErase && eraseDraws) {
        paintedByErase = false;
        ValidateWithoutPainting(window, message);
        return;
    }
    if (enabled) {
        paintedByErase = eraseDraws;
        paintNative();
        paintedByErase = false;
        return;
    }
    PaintOnMessageDC(window, message, paintDisabled);
}

void PaintOnMessageDC(HWND window, TMessage& message, const std::function<void(HDC)>& paint)
{
    if (message.WParam != 0) {
        paint(reinterpret_cast<HDC>(message.WParam));
    } else {
        PAINTSTRUCT ps;
        const HDC dc = ::BeginPaint(window, &ps);
        paint(dc);
        ::EndPaint(window, &ps);
    }
    message.Result = 0;
}

void PrepareDisabledText(TCanvas* canvas, const TskDisabledTextFont& font)
{
    TFont chosen;
    if (font.fromSkin) {
        chosen.SetName(font.name);
        chosen.SetHeight(font.height);
        chosen.SetStyle(font.style);
    } else if (font.defaultFont) {
        chosen.Assign(font.defaultFont);
    }
    chosen.SetColor(font.color);
    chosen.SetCharset(font.charset);
    canvas->Font()->Assign(&chosen);
    canvas->Brush()->SetStyle(bsClear);
}
