#include "toolkit/graphics/BitmapFile.h"

#include "toolkit/graphics/Graphic.h"
#include "toolkit/graphics/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using little_endian::Get16;
using little_endian::Get32;
using little_endian::Put16;
using little_endian::Put32;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
// Large enough for any real picture, small enough that a forged size cannot exhaust memory.
constexpr std::uint64_t kMaxPixelBytes = 0x40000000;

[[noreturn]] void Invalid(const wchar_t* reason)
{
    throw EInvalidGraphic(String(L"Bitmap image is not valid: ") + reason);
}

bool IsKnownHeaderSize(std::uint32_t size)
{
    // Core (12), OS/2 2.x (16..64), info (40) and its later versions (52, 56, 108, 124).
    return size == 12 || (size >= 16 && size <= 64) || size == 108 || size == 124;
}

// What the headers say, checked.
struct THeaders {
    std::uint32_t offBits = 0;
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // absolute
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t masks[3] = {};
    std::size_t tableOffset = 0;  // where the colour table starts
    std::size_t tableEntrySize = 4;
    std::size_t tableEntries = 0;
    std::size_t pixelBytes = 0;  // bytes of pixel data the file must hold

    std::size_t Stride() const { return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4; }
};

THeaders ParseHeaders(const std::uint8_t* data, std::size_t size, bool withBody)
{
    if (size < kBitmapFilePrefix || data[0] != 'B' || data[1] != 'M')
        Invalid(L"no BMP file header");
    THeaders h;
    h.offBits = Get32(data + 10);
    h.headerSize = Get32(data + 14);
    if (!IsKnownHeaderSize(h.headerSize))
        Invalid(L"unknown header size");
    if (size < kFileHeaderSize + h.headerSize)
        Invalid(L"truncated header");
    const std::uint8_t* info = data + kFileHeaderSize;
    std::int64_t width = 0, height = 0;
    int planes = 0;
    if (h.headerSize == 12) {
        width = Get16(info + 4);
        height = static_cast<std::int16_t>(Get16(info + 6));
        planes = Get16(info + 8);
        h.bitCount = Get16(info + 10);
        h.tableEntrySize = 3;
    } else {
        width = static_cast<std::int32_t>(Get32(info + 4));
        height = static_cast<std::int32_t>(Get32(info + 8));
        planes = Get16(info + 12);
        h.bitCount = Get16(info + 14);
        if (h.headerSize >= 20)
            h.compression = Get32(info + 16);
        if (h.headerSize >= 24)
            h.imageSize = Get32(info + 20);
        if (h.headerSize >= 36)
            h.colorsUsed = Get32(info + 32);
    }
    if (planes != 1)
        Invalid(L"plane count is not 1");
    if (width <= 0 || height == 0 || height == INT32_MIN)
        Invalid(L"bad dimensions");
    h.topDown = height < 0;
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height < 0 ? -height : height);
    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Invalid(L"unsupported bit count");
    }
    const bool rleOk = (h.compression == kRle8 && h.bitCount == 8) || (h.compression == kRle4 && h.bitCount == 4);
    const bool fieldsOk = h.compression == kBitFields && (h.bitCount == 16 || h.bitCount == 32);
    if (h.compression != kRgb && !rleOk && !fieldsOk)
        Invalid(L"unsupported compression");
    if ((h.compression == kRle8 || h.compression == kRle4) && h.topDown)
        Invalid(L"top-down rows cannot be run-length encoded");
    if (static_cast<std::uint64_t>(h.Stride()) * h.height > kMaxPixelBytes)
        Invalid(L"image too large");

    std::size_t end = kFileHeaderSize + h.headerSize;
    if (h.compression == kBitFields) {
        // Version 4/5 headers hold the masks; an info header is followed by them.
        const std::uint8_t* masks = info + 40;
        if (h.headerSize == 40) {
            end += 12;
            if (withBody && size < end)
                Invalid(L"truncated channel masks");
        } else if (h.headerSize < 52) {
            Invalid(L"channel masks missing");
        }
        if (withBody || h.headerSize != 40)
            for (int i = 0; i < 3; ++i)
                h.masks[i] = Get32(masks + 4 * i);
    }
    if (h.bitCount <= 8) {
        const std::size_t full = std::size_t{1} << h.bitCount;
        h.tableEntries = h.colorsUsed == 0 ? full : std::min<std::size_t>(h.colorsUsed, full);
    }
    // (Colour tables of true-colour files are palette hints for old displays: never read.)
    h.tableOffset = end;
    end += h.tableEntries * h.tableEntrySize;
    if (h.offBits == 0)
        h.offBits = static_cast<std::uint32_t>(end);
    if (h.offBits < kFileHeaderSize + h.headerSize)
        Invalid(L"pixel data overlaps the header");
    if (h.compression == kRle8 || h.compression == kRle4) {
        const std::uint32_t fileSize = Get32(data + 2);
        h.pixelBytes = h.imageSize ? h.imageSize : (fileSize > h.offBits ? fileSize - h.offBits : 0);
        if (h.pixelBytes == 0 || h.pixelBytes > kMaxPixelBytes)
            Invalid(L"bad compressed size");
    } else {
        h.pixelBytes = h.Stride() * h.height;
    }
    return h;
}

std::uint32_t TableEntry(const THeaders& h, const std::uint8_t* data, std::size_t index)
{
    const std::uint8_t* p = data + h.tableOffset + index * h.tableEntrySize;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16);
}

// Pixel runs write through this, which refuses anything outside the image.
class TRleTarget {
public:
    TRleTarget(TDibImage& image) : m_image(image), m_stride(image.Stride()) {}
    void Put(int x, int y, std::uint8_t index)
    {
        if (x < 0 || x >= m_image.width || y < 0 || y >= m_image.height)
            Invalid(L"run-length data runs outside the image");
        std::uint8_t* row = m_image.pixels.data() + static_cast<std::size_t>(y) * m_stride;
        if (m_image.bitCount == 8) {
            row[x] = index;
        } else {
            std::uint8_t& byte = row[x / 2];
            byte = (x % 2) ? static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F))
                           : static_cast<std::uint8_t>((byte & 0x0F) | (index << 4));
        }
    }

private:
    TDibImage& m_image;
    std::size_t m_stride;
};

void DecodeRle(const std::uint8_t* data, std::size_t size, TDibImage& image)
{
    const bool four = image.bitCount == 4;
    TRleTarget target(image);
    std::size_t at = 0;
    int x = 0, y = 0;
    auto next = [&]() -> std::uint8_t {
        if (at >= size)
            Invalid(L"run-length data ends early");
        return data[at++];
    };
    for (;;) {
        const int count = next();
        const std::uint8_t value = next();
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                target.Put(x++, y, four ? ((i % 2) ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            x += next();
            y += next();
        } else {
            const int pixels = value;
            const int bytes = four ? (pixels + 1) / 2 : pixels;
            if (at + bytes > size)
                Invalid(L"run-length data ends early");
            for (int i = 0; i < pixels; ++i) {
                const std::uint8_t byte = data[at + (four ? i / 2 : i)];
                target.Put(x++, y, four ? ((i % 2) ? byte & 0x0F : byte >> 4) : byte);
            }
            at += bytes + (bytes % 2);  // absolute runs are padded to 16 bits
        }
        if (y > image.height)
            Invalid(L"run-length data runs outside the image");
    }
}

int MaskShift(std::uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int MaskBits(std::uint32_t mask)
{
    int bits = 0;
    for (mask >>= MaskShift(mask); mask & 1; mask >>= 1)
        ++bits;
    return bits;
}

// Channel masks GDI does not take are turned into plain 32-bit pixels.
void ExpandBitFields(const THeaders& h, const std::uint8_t* source, TDibImage& image)
{
    image.bitCount = 32;
    image.redMask = image.greenMask = image.blueMask = 0;
    image.pixels.assign(image.Stride() * image.height, 0);
    const std::size_t sourceStride = h.Stride();
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in = source + sourceStride * y;
        std::uint8_t* out = image.pixels.data() + image.Stride() * y;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t value = h.bitCount == 16 ? Get16(in + 2 * x) : Get32(in + 4 * x);
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t mask = h.masks[2 - c];  // blue, green, red
                const int bits = MaskBits(mask);
                std::uint32_t v = (value & mask) >> MaskShift(mask);
                v = bits == 0 ? 0 : bits >= 8 ? v >> (bits - 8) : (v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
                out[4 * x + c] = static_cast<std::uint8_t>(v);
            }
        }
    }
}

}  // namespace

std::size_t BitmapHeadersSize(const std::uint8_t* prefix)
{
    if (prefix[0] != 'B' || prefix[1] != 'M')
        Invalid(L"no BMP file header");
    const std::uint32_t headerSize = Get32(prefix + 14);
    if (!IsKnownHeaderSize(headerSize))
        Invalid(L"unknown header size");
    return kFileHeaderSize + headerSize;
}

std::size_t BitmapFileSize(const std::uint8_t* headers, std::size_t size)
{
    const THeaders h = ParseHeaders(headers, size, false);
    const std::size_t tableEnd = h.tableOffset + h.tableEntries * h.tableEntrySize;
    return std::max(tableEnd, static_cast<std::size_t>(h.offBits) + h.pixelBytes);
}

TBitmapFileRows DecodeBitmapFileRows(const std::uint8_t* data, std::size_t size)
{
    const THeaders h = ParseHeaders(data, size, true);
    if (h.tableOffset + h.tableEntries * h.tableEntrySize > size)
        Invalid(L"truncated colour table");
    const bool runLength = h.compression == kRle8 || h.compression == kRle4;
    if (h.offBits >= size || static_cast<std::size_t>(h.offBits) + (runLength ? 0 : h.pixelBytes) > size)
        Invalid(L"truncated pixel data");

    TBitmapFileRows result;
    TDibImage& image = result.image;
    image.width = h.width;
    image.height = h.height;
    image.bitCount = h.bitCount;
    if (h.bitCount <= 8) {
        image.colorTable.assign(std::size_t{1} << h.bitCount, 0);
        for (std::size_t i = 0; i < h.tableEntries; ++i)
            image.colorTable[i] = TableEntry(h, data, i);
    }
    const std::uint8_t* pixels = data + h.offBits;
    if (runLength) {
        image.pixels.assign(image.Stride() * image.height, 0);
        DecodeRle(pixels, std::min<std::size_t>(h.pixelBytes, size - h.offBits), image);
        return result;
    }
    if (h.compression == kBitFields) {
        const std::uint32_t r = h.masks[0], g = h.masks[1], b = h.masks[2];
        const bool is565 = h.bitCount == 16 && r == 0xF800 && g == 0x07E0 && b == 0x001F;
        const bool is555 = h.bitCount == 16 && r == 0x7C00 && g == 0x03E0 && b == 0x001F;
        const bool is888 = h.bitCount == 32 && r == 0xFF0000 && g == 0x00FF00 && b == 0x0000FF;
        if (!is565 && !is555 && !is888) {
            if (r == 0 && g == 0 && b == 0)
                Invalid(L"empty channel masks");
            ExpandBitFields(h, pixels, image);
            if (h.topDown)
                for (int y = 0; y < image.height / 2; ++y)
                    std::swap_ranges(image.pixels.begin() + image.Stride() * y,
                                     image.pixels.begin() + image.Stride() * (y + 1),
                                     image.pixels.begin() + image.Stride() * (image.height - 1 - y));
            return result;
        }
        if (is565) {
            image.redMask = r;
            image.greenMask = g;
            image.blueMask = b;
        }
    }
    result.rows = pixels;
    result.topDown = h.topDown;
    return result;
}

TDibImage DecodeBitmapFile(const std::uint8_t* data, std::size_t size)
{
    TBitmapFileRows file = DecodeBitmapFileRows(data, size);
    if (!file.rows)
        return std::move(file.image);
    TDibImage& image = file.image;
    const std::size_t stride = image.Stride();
    image.pixels.resize(stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        const int sourceRow = file.topDown ? image.height - 1 - y : y;
        std::memcpy(image.pixels.data() + stride * y, file.rows + stride * sourceRow, stride);
    }
    return std::move(image);
}

std::vector<std::uint8_t> EncodeBitmapFile(const TDibImage& image)
{
    const bool fields = image.bitCount == 16 && image.redMask != 0;
    const std::size_t tableBytes = image.bitCount <= 8 ? image.colorTable.size() * 4 : 0;
    const std::size_t offBits = kFileHeaderSize + 40 + (fields ? 12 : 0) + tableBytes;
    const std::size_t imageBytes = image.Stride() * image.height;
    std::vector<std::uint8_t> out;
    out.reserve(offBits + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(offBits + imageBytes));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(offBits));
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.width));
    Put32(out, static_cast<std::uint32_t>(image.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(image.bitCount));
    Put32(out, fields ? kBitFields : kRgb);
    Put32(out, static_cast<std::uint32_t>(imageBytes));
    Put32(out, 0);  // no resolution: readers take the screen's
    Put32(out, 0);
    Put32(out, image.bitCount <= 8 ? static_cast<std::uint32_t>(image.colorTable.size()) : 0);
    Put32(out, 0);
    if (fields) {
        Put32(out, image.redMask);
        Put32(out, image.greenMask);
        Put32(out, image.blueMask);
    }
    if (image.bitCount <= 8)
        for (std::uint32_t entry : image.colorTable)
            Put32(out, entry & 0x00FFFFFF);
    out.insert(out.end(), image.pixels.begin(), image.pixels.begin() + imageBytes);
    return out;
}
