#pragma once
// Reads Dr. Halo CUT pictures: 8-bit indices in run-length rows, coloured by the palette file of the
// same name (".pal") when there is one, else as levels of grey. The format has no signature.
// Failures raise EInvalidGraphic with the library's texts ("CUT" in place of %s).
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "codecs/raster/ReaderSupport.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <optional>
#include <vector>

class TCutReader : public TRasterReaderBase {
public:
    using TRasterReaderBase::TRasterReaderBase;

    // Always false: nothing in a CUT file tells it apart.
    static bool CanLoad(TStream& stream);
    // Fills the properties from the sizes at the stream's position; always true.
    bool ReadImageProperties(TStream& stream);
    // The bytes of the palette file to colour the picture with; none gives a grey ramp.
    void SetPaletteFile(std::optional<std::vector<std::uint8_t>> bytes) { m_paletteFile = std::move(bytes); }
    // Reads the picture at the stream's position into target.
    void Load(TStream& stream, TRasterTarget& target);

private:
    std::optional<std::vector<std::uint8_t>> m_paletteFile;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};

// The palette of a Dr. Halo palette file: entries 0 to the highest index its header names (at most
// 256), three 16-bit words each in 512-byte blocks.
TRasterPalette LoadCUTPalette(const std::vector<std::uint8_t>& file);
