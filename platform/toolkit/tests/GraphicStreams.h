#pragma once
// Graphics saved to and loaded from bytes in memory, for the picture format tests.
#include "rtl/MemoryStream.h"
#include "toolkit/graphics/Graphic.h"

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> SavedBytes(TGraphic& graphic)
{
    TMemoryStream stream;
    graphic.SaveToStream(&stream);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.Size()));
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

inline void LoadBytes(TGraphic& graphic, const std::vector<std::uint8_t>& bytes)
{
    TMemoryStream stream;
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    graphic.LoadFromStream(&stream);
}
