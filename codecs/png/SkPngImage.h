#pragma once
// The skin library's PNG picture: the same codec as TPngPicture, but it never raises on bad data
// (reading stops and keeps what it has), stretches alpha pictures when drawing, can be resized and
// drawn on through its own canvas, and keeps a logical palette per header.
#include "codecs/png/PngGraphic.h"

class TCanvas;

class TskPngImage : public TPngGraphic {
public:
    TskPngImage();
    ~TskPngImage() override;

    // nullptr empties the picture.
    void Assign(TPersistent* source) override;
    // Resize the picture, keeping its top-left part.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void SetPalette(HPALETTE palette) override;

    // Drawing on it draws into the pixel store.
    TCanvas* Canvas() const { return m_canvas.get(); }
    // Row y of the alpha plane; nullptr for pictures without one.
    uint8_t* AlphaRow(int y);
    void AddAlphaChannel();
    // The header takes palette over; copyEntries also makes it the colour table.
    void ApplyPalette(HPALETTE palette, bool copyEntries);
    void ResizeImage(int width, int height);
    void FromBitmapHandle(HBITMAP bitmap, bool transparent, COLORREF keyColor) override;
    void CopyFromPng(const TskPngImage& source);

protected:
    void AssignTo(TPersistent* dest) override;
    void ReleasingChunks() override;
    void Draw(TCanvas* canvas, const RECT& rect) override;
    HPALETTE GetPalette() override;

private:
    class TData;

    void AssignToBitmap(class TBitmap& bitmap);
    void CanvasChanged(TObject* sender);

    std::unique_ptr<TCanvas> m_canvas;
};
