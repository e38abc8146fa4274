#pragma once
// What the recorder's and the skin library's PNG pictures share: a chunk container behind the
// toolkit's graphic interface.
#include "codecs/png/PngPixels.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphic.h"

#include <memory>

class TPngContainer;

class TPngGraphic : public TGraphic {
public:
    ~TPngGraphic() override;

    // A TBitmap source comes in through FromBitmapHandle; others as the toolkit says.
    void Assign(TPersistent* source) override;
    // Replaces the chunks by a picture of the bitmap, with its key colour (an RGB value) when
    // transparent.
    virtual void FromBitmapHandle(HBITMAP bitmap, bool transparent, COLORREF keyColor) = 0;
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;

    // 0 outside the picture.
    TColor GetPixel(int x, int y);
    // Grey and palette pictures take the nearest of their entries (system colours resolved); RGB
    // pictures take the value as given.
    void SetPixel(int x, int y, TColor color);

    // The chunks, gamma tables and writing settings (RowFilters, DeflateLevel, IdatChunkLimit,
    // Interlacing).
    TPngContainer& Png() { return *m_png; }
    const TPngContainer& Png() const { return *m_png; }
    bool HasHeader() const;
    // Raises EPNGHeaderNotPresent without a header.
    TPngTransparency TransparencyKind() const;

protected:
    explicit TPngGraphic(std::unique_ptr<TPngContainer> png);
    // Before the chunks make way for others read from a stream.
    virtual void ReleasingChunks() {}

    bool GetEmpty() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    bool GetTransparent() const override;

private:
    std::unique_ptr<TPngContainer> m_png;
};
