#include "skin/files/PackedSkinFile.h"

#include "rtl/Conversions.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "skin/files/StoredSkinImage.h"

#include <array>
#include <cstdint>

namespace {

std::int32_t ReadInt32(TStream& source, const wchar_t* what)
{
    std::array<std::uint8_t, 4> bytes{};
    if (source.Read(bytes.data(), 4) != 4)
        throw ESkinFileError(String(L"The packed skin ends before its ") + what);
    return static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[3]) << 24));
}

void WriteInt32(TStream& dest, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    dest.WriteBuffer(bytes.data(), 4);
}

}  // namespace

void ReadPackedSkin(TStream& source, TMemoryStream& compressed)
{
    compressed.Clear();
    if (ReadInt32(source, L"version") > kNewestReadablePackedSkinVersion)
        return;
    const std::int32_t size = ReadInt32(source, L"length");
    if (size <= 0)
        return;
    const std::int64_t left = source.Size() - source.Position();
    if (size > left)
        throw ESkinFileError(L"The packed skin announces " + IntToStr(size) + L" bytes of compressed data, but only " +
                             IntToStr(left) + L" follow");
    compressed.SetSize(size);
    source.ReadBuffer(compressed.Memory(), size);
    compressed.SetPosition(0);
}

void WritePackedSkin(TStream& dest, TMemoryStream& compressed)
{
    if (compressed.Size() > INT32_MAX)
        throw ESkinFileError(L"A compressed skin of more than 2 GB cannot be packed");
    WriteInt32(dest, kPackedSkinVersion);
    WriteInt32(dest, static_cast<std::int32_t>(compressed.Size()));
    dest.WriteBuffer(compressed.Memory(), compressed.Size());
}

void ReadPackedSkinFile(const String& fileName, TMemoryStream& compressed)
{
    compressed.Clear();
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    ReadPackedSkin(file, compressed);
}

void WritePackedSkinFile(const String& fileName, TMemoryStream& compressed)
{
    TFileStream file(fileName, fmCreate);
    WritePackedSkin(file, compressed);
}
