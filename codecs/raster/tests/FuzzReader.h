#pragma once
// Any bytes as a picture of one reader's format: the reader raises or fills its target, and never
// reads or writes outside its buffers.
#include "codecs/raster/MemoryRasterTarget.h"
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"

#include <cstddef>
#include <cstdint>

template <typename TReader>
int FuzzReader(const std::uint8_t* data, std::size_t size)
{
    TMemoryStream stream;
    stream.WriteBuffer(data, std::int64_t(size));
    stream.SetPosition(0);
    TColorManager converter;
    TImageProperties properties;
    TMemoryRasterTarget target;
    try {
        TReader(converter, properties).Load(stream, target);
    } catch (const Exception&) {
    }
    return 0;
}
