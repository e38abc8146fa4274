#pragma once
// Encapsulated PostScript files with a binary header: the TIFF preview they carry. The PostScript and
// metafile parts are not read.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/Stream.h"

class TEpsReader {
public:
    TEpsReader(TColorManager& converter, TImageProperties& properties);

    // More than 30 bytes left, the header's magic, and a TIFF part that follows the header.
    static bool CanLoad(TStream& stream);
    bool ReadImageProperties(TStream& stream, unsigned imageIndex = 0);
    void Load(TStream& stream, TRasterTarget& target);

private:
    // Moves the stream to the TIFF part of the file at its position.
    static void SeekPreview(TStream& stream);

    TColorManager& m_converter;
    TImageProperties& m_properties;

private:
    // Load, with the stream's end inside what must be read whole not yet told as a broken file.
    void LoadImage(TStream& stream, TRasterTarget& target);
};
