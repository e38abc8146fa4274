#pragma once
// Any bytes as a picture of one reader's format: the reader raises or fills its target, and never
// reads or writes outside its buffers.
#include "codecs/raster/MemoryRasterTarget.h"
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"

#include <cstddef>
#include <cstdint>

inline void FillFuzzStream(TMemoryStream& stream, const std::uint8_t* data, std::size_t size)
{
    stream.WriteBuffer(data, std::int64_t(size));
    stream.SetPosition(0);
}

template <typename TReader>
int FuzzReader(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream stream;
    FillFuzzStream(stream, data, size);
    TColorManager converter;
    TImageProperties properties;
    TMemoryRasterTarget target;
    try {
        TReader(converter, properties).Load(stream, target);
    } catch (const Exception&) {
    }
    return 0;
}

// False when the reader describes the bytes as a picture of more than 4 million pixels. Readers whose
// data may expand without bound (zero-filled strips) reach their size cap quickly; such inputs only
// cost time.
template <typename TReader>
bool FuzzPictureIsSmall(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream stream;
    FillFuzzStream(stream, data, size);
    TColorManager converter;
    TImageProperties properties;
    try {
        if (TReader(converter, properties).ReadImageProperties(stream))
            return std::uint64_t(properties.PixelWidth) * properties.PixelHeight <= (4u << 20);
    } catch (const Exception&) {
    }
    return true;
}
