#include "skin/files/StoredSkinImage.h"

#include "rtl/Conversions.h"
#include "rtl/MemoryStream.h"
#include "rtl/Strings.h"
#include "rtl/TextFile.h"
#include "skin/files/ZlibStreams.h"

#include <algorithm>
#include <cstring>

namespace {

using enum TSkinPictureSlot;

constexpr TSkinPictureSlot kVersion0[] = {Picture, Mask};
constexpr TSkinPictureSlot kVersion1[] = {Picture, Mask, RollUpPicture, RollUpMask};
constexpr TSkinPictureSlot kVersion2[] = {Picture, InactivePicture, Mask, RollUpPicture, RollUpMask};
constexpr TSkinPictureSlot kVersion3[] = {Picture, InactivePicture, Mask};

// A BITMAPFILEHEADER: "BM", the file size, two reserved words, the offset of the pixels.
constexpr std::size_t kBmpFileHeaderSize = 14;

std::uint32_t Get32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Walks the image, every step checked against the bytes left.
class TImageReader {
public:
    explicit TImageReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t Left() const { return m_bytes.size() - m_at; }

    std::int32_t Int32(const wchar_t* what)
    {
        if (Left() < 4)
            throw ESkinFileError(L"The skin image ends before its " + String(what) + L" (offset " + IntToStr(m_at) + L")");
        const auto value = static_cast<std::int32_t>(Get32(m_bytes.data() + m_at));
        m_at += 4;
        return value;
    }

    std::uint8_t Byte(const String& what)
    {
        if (Left() < 1)
            throw ESkinFileError(L"The skin image ends before the presence byte of the " + what);
        return m_bytes[m_at++];
    }

    TBmpBytes Bmp(const String& what)
    {
        const std::size_t length = StoredBmpLength(m_bytes.subspan(m_at), what);
        const TBmpBytes bmp = m_bytes.subspan(m_at, length);
        m_at += length;
        return bmp;
    }

    std::string_view Rest()
    {
        const std::string_view rest(reinterpret_cast<const char*>(m_bytes.data() + m_at), Left());
        m_at = m_bytes.size();
        return rest;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

bool IsReadableImageVersion(std::int32_t version)
{
    return version >= 0 && version <= 3;
}

std::span<const TSkinPictureSlot> PictureSequence(std::int32_t version)
{
    switch (version) {
    case 0: return kVersion0;
    case 1: return kVersion1;
    case 2: return kVersion2;
    case 3: return kVersion3;
    default: return {};
    }
}

const wchar_t* PictureKey(TSkinPictureSlot slot)
{
    switch (slot) {
    case Picture: return L"picture";
    case InactivePicture: return L"inactivepicture";
    case Mask: return L"mask";
    case RollUpPicture: return L"rolluppicture";
    case RollUpMask: return L"rollupmask";
    }
    return L"";
}

std::size_t StoredBmpLength(std::span<const std::uint8_t> bytes, const String& what)
{
    if (bytes.size() < kBmpFileHeaderSize)
        throw ESkinFileError(L"The skin image ends inside the file header of the " + what);
    if (bytes[0] != 'B' || bytes[1] != 'M')
        throw ESkinFileError(L"The " + what + L" of the skin image is not a BMP file");
    const std::uint32_t length = Get32(bytes.data() + 2);
    if (length < kBmpFileHeaderSize)
        throw ESkinFileError(L"The " + what + L" of the skin image gives a size of " + IntToStr(length) +
                             L" bytes, smaller than its own header");
    if (length > bytes.size())
        throw ESkinFileError(L"The " + what + L" of the skin image gives a size of " + IntToStr(length) +
                             L" bytes, but only " + IntToStr(bytes.size()) + L" are left");
    return length;
}

namespace {

std::optional<TStoredSkinImage> ParseImageIn(std::shared_ptr<const std::uint8_t[]> storage, std::size_t size)
{
    TStoredSkinImage image;
    image.Storage = std::move(storage);
    TImageReader reader(std::span(image.Storage.get(), size));
    image.Version = reader.Int32(L"version");
    if (!IsReadableImageVersion(image.Version))
        return std::nullopt;
    for (TSkinPictureSlot slot : PictureSequence(image.Version)) {
        const String what = String(L"picture \"") + PictureKey(slot) + L"\"";
        if (reader.Byte(what) == 0)
            image.PictureAt(slot) = reader.Bmp(what);
    }
    // Each active picture is a BMP of its own, so a forged count runs out of bytes at once
    // instead of asking for billions of pictures.
    const std::int32_t activeCount = reader.Int32(L"active picture count");
    for (std::int32_t i = 0; i < activeCount; ++i)
        image.ActivePictures.push_back(reader.Bmp(L"active picture " + IntToStr(i) + L" of " + IntToStr(activeCount)));
    image.IniText = reader.Rest();
    return image;
}

}  // namespace

std::optional<TStoredSkinImage> ParseStoredSkinImage(std::vector<std::uint8_t> bytes)
{
    auto owner = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    std::shared_ptr<const std::uint8_t[]> storage(owner, owner->data());
    return ParseImageIn(std::move(storage), owner->size());
}

std::vector<std::uint8_t> BuildStoredSkinImage(const TStoredSkinImage& image)
{
    std::size_t size = 12 + image.IniText.size();
    for (const TBmpBytes& bmp : image.Pictures)
        size += bmp.size();
    for (const TBmpBytes& bmp : image.ActivePictures)
        size += bmp.size();
    std::vector<std::uint8_t> out;
    out.reserve(size);
    Put32(out, static_cast<std::uint32_t>(image.Version));
    for (TSkinPictureSlot slot : PictureSequence(image.Version)) {
        const TBmpBytes& bmp = image.PictureAt(slot);
        out.push_back(bmp.empty() ? 1 : 0);
        out.insert(out.end(), bmp.begin(), bmp.end());
    }
    Put32(out, static_cast<std::uint32_t>(image.ActivePictures.size()));
    for (const TBmpBytes& bmp : image.ActivePictures)
        out.insert(out.end(), bmp.begin(), bmp.end());
    out.insert(out.end(), image.IniText.begin(), image.IniText.end());
    return out;
}

std::optional<TStoredSkinImage> InflateStoredSkinImage(TStream& compressed)
{
    // Straight into the bytes the image keeps, which are not filled first: under Wine, filling a
    // growing block and copying it into each larger one cost more than inflating. Skins' pictures
    // deflate to a twentieth or so; room for that is taken at once, and only the pages inflate
    // writes are touched (the rest is address space). A larger image doubles the room.
    compressed.SetPosition(0);
    const std::int64_t compressedSize = compressed.Size();
    TDecompressionStream decompressor(compressed);
    std::size_t room = static_cast<std::size_t>(
        std::clamp<std::int64_t>(compressedSize * 32, 256 * 1024, kMaxStoredSkinImageSize));
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(room);
    std::size_t size = 0;
    for (;;) {
        if (size == room) {
            if (static_cast<std::int64_t>(size) >= kMaxStoredSkinImageSize)
                throw EDecompressionError(L"compression error: the skin image is larger than " +
                                          IntToStr(kMaxStoredSkinImageSize) + L" bytes");
            room = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(room) * 2,
                                                                   kMaxStoredSkinImageSize));
            auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(room);
            std::memcpy(larger.get(), bytes.get(), size);
            bytes = std::move(larger);
        }
        const std::int64_t got = decompressor.Read(bytes.get() + size, static_cast<std::int64_t>(room - size));
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    return ParseImageIn(std::move(bytes), size);
}

void GetImageIniLines(const TStoredSkinImage& image, TStrings& lines)
{
    TDecodedText text = DecodeText(image.IniText);
    lines.SetText(text.Text);
    lines.SetEncoding(text.Encoding);
}
