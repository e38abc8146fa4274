#pragma once
// The recorder's PNG picture: a graphic that the picture-format registry makes for ".png" files.
// It raises the codec's errors on every bad file, draws with key-colour or per-pixel alpha
// transparency, and converts to and from bitmaps.
#include "codecs/png/PngPixels.h"
#include "toolkit/Color.h"
#include "toolkit/Graphic.h"
#include "toolkit/Owned.h"

#include <memory>

class TChunkIHDR;
class TPngContainer;

class TPngPicture : public TGraphic {
public:
    TPngPicture();
    ~TPngPicture() override;

    void Assign(TPersistent* source) override;
    // The picture's size comes from its data only: both raise EPngError.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;
    void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
    void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override;

    // 0 outside the picture.
    TColor GetPixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // The chunks, gamma tables and writing settings (RowFilters, DeflateLevel, IdatChunkLimit,
    // Interlacing).
    TPngContainer& Png();
    const TPngContainer& Png() const;
    TChunkIHDR& HeaderChunk() const;
    bool HasHeader() const;
    TPngTransparency TransparencyKind() const;
    void FromBitmapHandle(HBITMAP bitmap, bool transparent, COLORREF keyColor);
    void CopyFromPng(const TPngPicture& source);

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

    std::unique_ptr<TData> m_png;
    TOwnedPalette m_palette;
};

// Makes ".png" files load as TPngPicture through TPicture; done once at start-up.
void RegisterPngPictureFormat();
