#pragma once
// The skin library's PNG picture: the same codec as TPngPicture, but it never raises on bad data
// (reading stops and keeps what it has), stretches alpha pictures when drawing, can be resized and
// drawn on through its own canvas, and keeps a logical palette per header.
#include "codecs/png/PngPixels.h"
#include "toolkit/Color.h"
#include "toolkit/Graphic.h"

#include <memory>

class TCanvas;
class TChunkIHDR;
class TPngContainer;

class TskPngImage : public TGraphic {
public:
    TskPngImage();
    ~TskPngImage() override;

    // nullptr empties the picture.
    void Assign(TPersistent* source) override;
    // Resize the picture, keeping its top-left part.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void SetPalette(HPALETTE palette) override;
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;

    // Drawing on it draws into the pixel store.
    TCanvas* Canvas() const { return m_canvas.get(); }
    TColor GetPixel(int x, int y);
    void SetPixel(int x, int y, TColor color);
    // Row y of the alpha plane; nullptr for pictures without one.
    uint8_t* AlphaRow(int y);
    void AddAlphaChannel();
    // The header takes palette over; copyEntries also makes it the colour table.
    void ApplyPalette(HPALETTE palette, bool copyEntries);
    void ResizeImage(int width, int height);
    void FromBitmapHandle(HBITMAP bitmap, bool transparent, COLORREF keyColor);
    void CopyFromPng(const TskPngImage& source);

    TPngContainer& Png();
    const TPngContainer& Png() const;
    bool HasHeader() const;
    TPngTransparency TransparencyKind() const;

protected:
    void AssignTo(TPersistent* dest) override;
    void Draw(TCanvas* canvas, const RECT& rect) override;
    bool GetEmpty() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    HPALETTE GetPalette() override;
    bool GetTransparent() const override;

private:
    class TData;

    void AssignToBitmap(class TBitmap& bitmap);

    std::unique_ptr<TCanvas> m_canvas;
    std::unique_ptr<TData> m_png;
};
