#pragma once
// A JPEG picture: the compressed data as read (and written back unchanged), decoded into a 24-bit
// bitmap for drawing. Assigned from a bitmap or any other graphic, it compresses at
// CompressionQuality when the data is first needed.
#include "toolkit/graphics/Graphic.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    void Assign(TPersistent* source) override;

    // 1 (smallest) to 100 (best); 90 by default.
    int CompressionQuality() const { return m_quality; }
    void SetCompressionQuality(int quality);

    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // Reads the rest of the stream as one JPEG file.
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;

protected:
    void AssignTo(TPersistent* dest) override;
    void Draw(TCanvas* canvas, const RECT& rect) override;
    bool GetEmpty() const override { return m_data.empty() && !m_bitmap; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }

private:
    TBitmap* DecodedBitmap();
    const std::vector<std::uint8_t>& CompressedData();
    void TakeBitmap(const TBitmap& bitmap);

    std::vector<std::uint8_t> m_data;
    std::unique_ptr<TBitmap> m_bitmap;
    int m_width = 0;
    int m_height = 0;
    int m_quality = 90;
};
