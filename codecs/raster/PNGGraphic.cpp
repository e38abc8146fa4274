#include "codecs/raster/PNGGraphic.h"

#include "codecs/raster/PngReader.h"

void TPNGGraphic::LoadFromStream(TStream* stream)
{
    StreamStart = stream->Position();
    SourceStream = stream;
    const auto target = MakeTarget();
    try {
        TPngReader(Converter(), Properties).Load(*stream, *target);
    } catch (...) {
        SourceStream = nullptr;
        throw;
    }
    SourceStream = nullptr;
    Changed(this);
}

bool TPNGGraphic::CanLoad(TStream* stream)
{
    return TPngReader::CanLoad(*stream);
}

bool TPNGGraphic::ReadImageProperties(TStream* stream, unsigned imageIndex)
{
    TRasterGraphic::ReadImageProperties(stream, imageIndex);
    return TPngReader(Converter(), Properties).ReadImageProperties(*stream);
}
