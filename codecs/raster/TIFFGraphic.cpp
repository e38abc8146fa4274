#include "codecs/raster/TIFFGraphic.h"

void TTIFFGraphic::SaveToStream(TStream* /*stream*/) {}

bool TTIFFGraphic::ReadImageProperties(TStream* stream, unsigned imageIndex)
{
    TRasterGraphic::ReadImageProperties(stream, imageIndex);
    stream->SetPosition(StreamStart);
    return TTiffReader(Converter(), Properties).ReadImageProperties(*stream, imageIndex);
}

void TEPSGraphic::LoadFromStream(TStream* stream)
{
    LoadWithReader<TEpsReader>(stream);
}

bool TEPSGraphic::CanLoad(TStream* stream)
{
    return TEpsReader::CanLoad(*stream);
}

bool TEPSGraphic::ReadImageProperties(TStream* stream, unsigned imageIndex)
{
    TRasterGraphic::ReadImageProperties(stream, imageIndex);
    stream->SetPosition(StreamStart);
    return TEpsReader(Converter(), Properties).ReadImageProperties(*stream, imageIndex);
}
