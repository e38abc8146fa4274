#pragma once
// Dr. Halo CUT pictures, coloured by the palette file of the same name with the extension ".pal".
#include "codecs/raster/CutReader.h"
#include "codecs/raster/RasterGraphic.h"

class TCUTGraphic : public TReaderGraphic<TCutReader> {
public:
    // Remembers the palette file beside the picture, then loads the picture.
    void LoadFromFile(const String& fileName) override;

protected:
    // Reads the palette file remembered last, when it exists.
    void PrepareReader(TCutReader& reader) override;

private:
    String m_paletteFile;
};
