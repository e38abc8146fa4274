#include "codecs/raster/PPMGraphic.h"

#include "codecs/raster/PortableMapReader.h"

void TPPMGraphic::LoadFromStream(TStream* stream)
{
    StreamStart = stream->Position();
    SourceStream = stream;
    const auto target = MakeTarget();
    try {
        TPortableMapReader(Converter(), Properties).Load(*stream, *target);
    } catch (...) {
        SourceStream = nullptr;
        throw;
    }
    SourceStream = nullptr;
    Changed(this);
}

bool TPPMGraphic::CanLoad(TStream* stream)
{
    return TPortableMapReader::CanLoad(*stream);
}

bool TPPMGraphic::ReadImageProperties(TStream* stream, unsigned imageIndex)
{
    TRasterGraphic::ReadImageProperties(stream, imageIndex);
    return TPortableMapReader(Converter(), Properties).ReadImageProperties(*stream);
}
