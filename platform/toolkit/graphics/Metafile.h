#pragma once
// A vector picture: an enhanced metafile, read from .emf data or converted from a .wmf file (with
// or without the placeable header). Read data is written back as it was read.
#include "toolkit/graphics/Graphic.h"
#include "toolkit/objects/Owned.h"

#include <cstdint>
#include <vector>

class TMetafile : public TGraphic {
public:
    TMetafile() = default;
    ~TMetafile() override = default;

    void Assign(TPersistent* source) override;

    HENHMETAFILE Handle() const { return m_handle.Get(); }
    // Takes ownership of metafile; its size comes from its frame.
    void SetHandle(HENHMETAFILE metafile);

    // The size it is drawn at by Canvas::Draw, in pixels of the screen.
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // Reads the rest of the stream as one .emf or .wmf file.
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;

protected:
    void Draw(TCanvas* canvas, const RECT& rect) override;
    bool GetEmpty() const override { return !m_handle; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    bool GetTransparent() const override { return true; }

private:
    struct TEnhMetafileTraits {
        static HENHMETAFILE Invalid() noexcept { return nullptr; }
        static void Close(HENHMETAFILE metafile) noexcept { ::DeleteEnhMetaFile(metafile); }
    };

    void Take(HENHMETAFILE metafile, std::vector<std::uint8_t> fileData, int width, int height);

    TOwned<HENHMETAFILE, TEnhMetafileTraits> m_handle;
    std::vector<std::uint8_t> m_fileData;
    int m_width = 0;
    int m_height = 0;
};
