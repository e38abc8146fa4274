#pragma once
// The recorder's PNG picture: a graphic that the picture-format registry makes for ".png" files.
// It raises the codec's errors on every bad file, draws with key-colour or per-pixel alpha
// transparency, and converts to and from bitmaps.
#include "codecs/png/PngGraphic.h"
#include "toolkit/objects/Owned.h"

class TChunkIHDR;

class TPngPicture : public TPngGraphic {
public:
    TPngPicture();
    ~TPngPicture() override;

    void Assign(TPersistent* source) override;
    // The picture's size comes from its data only: both raise EPngError.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
    void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override;

    TChunkIHDR& HeaderChunk() const;
    void FromBitmapHandle(HBITMAP bitmap, bool transparent, COLORREF keyColor) override;
    void CopyFromPng(const TPngPicture& source);

protected:
    void AssignTo(TPersistent* dest) override;
    void Draw(TCanvas* canvas, const RECT& rect) override;
    HPALETTE GetPalette() override;

private:
    class TData;

    TOwnedPalette m_palette;
};

// Makes ".png" files load as TPngPicture through TPicture. Done once at start-up in every program that
// links the library; calling it again changes nothing.
void RegisterPngPictureFormat();
