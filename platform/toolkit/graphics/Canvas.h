#pragma once
// A drawing surface over any device context, with its own font, pen and brush. The tools are
// selected into the DC lazily, just before an operation that needs them, and taken out again when
// they change, so a tool's old GDI object is never deleted while selected.
// A canvas may be drawn on from a worker thread: whoever shares it takes Lock first.
#include "rtl/Event.h"
#include "rtl/Object.h"
#include "rtl/Set.h"
#include "rtl/String.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Pen.h"

#include <windows.h>

#include <memory>
#include <vector>

class TGraphic;
class TBitmap;

enum TCanvasState { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasStates = TSet<TCanvasState>;

enum TTextFormats {
    tfBottom, tfCalcRect, tfCenter, tfEditControl, tfEndEllipsis, tfPathEllipsis, tfExpandTabs,
    tfExternalLeading, tfLeft, tfModifyString, tfNoClip, tfNoPrefix, tfRight, tfRtlReading,
    tfSingleLine, tfTop, tfVerticalCenter, tfWordBreak, tfHidePrefix, tfNoFullWidthCharBreak,
    tfPrefixOnly, tfTabStop, tfWordEllipsis
};
using TTextFormat = TSet<TTextFormats>;

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // The DC is not owned: whoever hands it in releases it after setting Handle back to nullptr.
    HDC Handle();
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return m_handle != nullptr; }

    TFont* Font() const { return m_font.get(); }
    void SetFont(TFont* font) { m_font->Assign(font); }
    TPen* Pen() const { return m_pen.get(); }
    void SetPen(TPen* pen) { m_pen->Assign(pen); }
    TBrush* Brush() const { return m_brush.get(); }
    void SetBrush(TBrush* brush) { m_brush->Assign(brush); }

    // Raster operation of CopyRect and of drawing bitmaps (SRCCOPY by default).
    DWORD CopyMode() const { return m_copyMode; }
    void SetCopyMode(DWORD copyMode) { m_copyMode = copyMode; }
    // ETO_xxx options added to every TextOut and TextRect.
    UINT TextFlags() const { return m_textFlags; }
    void SetTextFlags(UINT textFlags) { m_textFlags = textFlags; }

    POINT PenPos();
    void SetPenPos(POINT position) { MoveTo(position.x, position.y); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const std::vector<POINT>& points);
    void Polygon(const std::vector<POINT>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const RECT& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void Pie(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
    void FillRect(const RECT& rect);
    void FrameRect(const RECT& rect);
    void DrawFocusRect(const RECT& rect);
    // Draws the edge of rect: topColor on the left and top, bottomColor on the right and bottom,
    // width pixels thick; returns rect shrunk by the edge.
    RECT Frame3D(RECT rect, TColor topColor, TColor bottomColor, int width);

    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    void TextOut(int x, int y, const String& text);
    // Text at (x, y) clipped to rect; the brush fills rect first unless it is clear.
    void TextRect(const RECT& rect, int x, int y, const String& text);
    // DrawText-style layout of text in rect; tfCalcRect returns the needed rect in rect instead of
    // drawing, tfModifyString returns the shortened text in text.
    void TextRect(RECT& rect, String& text, TTextFormat format);
    SIZE TextExtent(const String& text);
    int TextWidth(const String& text) { return TextExtent(text).cx; }
    int TextHeight(const String& text) { return TextExtent(text).cy; }

    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const RECT& rect, TGraphic* graphic);
    // A stretching block transfer from another canvas with CopyMode.
    void CopyRect(const RECT& dest, TCanvas* source, const RECT& sourceRect);
    // Copies sourceRect of bitmap into dest, painting this canvas's brush where the bitmap has color.
    void BrushCopy(const RECT& dest, TBitmap* bitmap, const RECT& sourceRect, TColor color);

    RECT ClipRect();
    // Takes the tools out of the DC; they go back in before the next drawing.
    void Refresh();

    // Serialises threads that share the canvas (a bitmap drawn by a worker and read by another).
    void Lock();
    bool TryLock();
    void Unlock();
    int LockCount() const { return m_lockCount; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void CreateHandle() {}
    virtual void Changing();
    virtual void Changed();
    // Makes sure the DC exists and holds the wanted tools; raises when there is no DC.
    void RequiredState(TCanvasStates required);
    // The DC stays, but must be made ready again before the next use (a bitmap re-selects itself).
    void InvalidateHandle() { m_state.Exclude(csHandleValid); }

private:
    void DeselectHandles();
    void FontChanged(TObject* sender);
    void PenChanged(TObject* sender);
    void BrushChanged(TObject* sender);

    HDC m_handle = nullptr;
    TCanvasStates m_state;
    std::unique_ptr<TFont> m_font;
    std::unique_ptr<TPen> m_pen;
    std::unique_ptr<TBrush> m_brush;
    POINT m_penPos{};
    DWORD m_copyMode = SRCCOPY;
    UINT m_textFlags = 0;
    CRITICAL_SECTION m_lock;
    int m_lockCount = 0;
};

// The Buttons-unit routine: Frame3D on canvas that also shrinks rect in place.
void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width);
