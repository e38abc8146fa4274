#pragma once
// Tagged image files (the first image of the file) and the TIFF previews of Encapsulated PostScript
// files. Neither saves: the library writes only Targa.
#include "codecs/raster/EpsReader.h"
#include "codecs/raster/RasterGraphic.h"
#include "codecs/raster/TiffReader.h"

class TTIFFGraphic : public TReaderGraphic<TTiffReader> {
public:
    // Saving a TIFF picture writes nothing.
    void SaveToStream(TStream* stream) override;
    // Describes image imageIndex of the file that starts at StreamStart, wherever the stream stands.
    bool ReadImageProperties(TStream* stream, unsigned imageIndex) override;
};

class TEPSGraphic : public TTIFFGraphic {
public:
    void LoadFromStream(TStream* stream) override;
    bool CanLoad(TStream* stream) override;
    // The preview of the file that starts at StreamStart.
    bool ReadImageProperties(TStream* stream, unsigned imageIndex) override;
};
