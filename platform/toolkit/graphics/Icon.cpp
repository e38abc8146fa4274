#include "toolkit/graphics/Icon.h"

#include "rtl/Stream.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/LittleEndian.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using little_endian::Get16;
using little_endian::Get32;
using little_endian::Put16;
using little_endian::Put32;

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint32_t kMaxImageBytes = 16 * 1024 * 1024;

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic(L"Icon image is not valid");
}

struct TIconEntry {
    int width;
    int height;
    int bitCount;
    std::uint32_t size;
    std::uint32_t offset;
};

// The image data must hold what its header promises: colour rows, colour table and mask rows.
// (PNG images are left to the system's decoder, which checks its own input.)
void CheckImage(const std::uint8_t* image, std::uint32_t size)
{
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (size >= 4 && std::memcmp(image, kPng, 4) == 0)
        return;
    if (size < 40 || Get32(image) < 40 || Get32(image) > size)
        Invalid();
    const std::int64_t width = static_cast<std::int32_t>(Get32(image + 4));
    const std::int64_t height = static_cast<std::int32_t>(Get32(image + 8)) / 2;  // colour and mask halves
    const int bitCount = Get16(image + 14);
    const std::uint32_t colorsUsed = Get32(image + 32);
    if (width <= 0 || width > 1024 || height <= 0 || height > 1024)
        Invalid();
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        Invalid();
    const std::uint64_t colors = bitCount <= 8 ? (colorsUsed ? std::min<std::uint32_t>(colorsUsed, 1u << bitCount)
                                                             : (1u << bitCount))
                                               : 0;
    const std::uint64_t colorStride = ((width * bitCount + 31) / 32) * 4;
    const std::uint64_t maskStride = ((width + 31) / 32) * 4;
    if (Get32(image) + colors * 4 + (colorStride + maskStride) * height > size)
        Invalid();
}

}  // namespace

void TIcon::Assign(TPersistent* source)
{
    auto* icon = dynamic_cast<TIcon*>(source);
    if (!icon) {
        TGraphic::Assign(source);
        return;
    }
    if (icon == this)
        return;
    HICON copy = icon->m_handle ? ::CopyIcon(icon->m_handle.Get()) : nullptr;
    if (icon->m_handle && !copy)
        throw EOutOfResources(L"Out of system resources");
    TakeIcon(copy, icon->m_fileData);
}

void TIcon::TakeIcon(HICON icon, std::vector<std::uint8_t> fileData)
{
    m_handle.Reset(icon);
    m_fileData = std::move(fileData);
    m_size = {};
    m_sizeKnown = !icon;
    Changed(this);
}

SIZE TIcon::Size() const
{
    if (m_sizeKnown)
        return m_size;
    m_sizeKnown = true;
    ICONINFO info{};
    if (::GetIconInfo(m_handle.Get(), &info)) {
        TOwnedBitmap color(info.hbmColor);
        TOwnedBitmap mask(info.hbmMask);
        BITMAP bitmap{};
        ::GetObjectW(mask.Get(), sizeof(bitmap), &bitmap);
        // A monochrome icon keeps its image and mask one above the other in the mask bitmap.
        m_size = {bitmap.bmWidth, color ? bitmap.bmHeight : bitmap.bmHeight / 2};
    }
    return m_size;
}

void TIcon::SetHandle(HICON icon)
{
    if (icon == m_handle.Get())
        return;
    TakeIcon(icon, {});
}

HICON TIcon::ReleaseHandle()
{
    HICON icon = m_handle.Release();
    TakeIcon(nullptr, {});
    return icon;
}

void TIcon::SetWidth(int)
{
    throw EInvalidGraphicOperation(L"Cannot change the size of an icon");
}

void TIcon::SetHeight(int)
{
    throw EInvalidGraphicOperation(L"Cannot change the size of an icon");
}

void TIcon::LoadFromStream(TStream* stream)
{
    std::vector<std::uint8_t> data(kDirectorySize);
    std::vector<TIconEntry> entries;
    try {
        stream->ReadBuffer(data.data(), data.size());
        const int count = Get16(data.data() + 4);
        if (Get16(data.data()) != 0 || Get16(data.data() + 2) != 1 || count == 0)
            Invalid();
        data.resize(kDirectorySize + count * kEntrySize);
        stream->ReadBuffer(data.data() + kDirectorySize, count * kEntrySize);
        std::size_t end = data.size();
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* e = data.data() + kDirectorySize + i * kEntrySize;
            TIconEntry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, Get16(e + 6), Get32(e + 8), Get32(e + 12)};
            if (entry.size == 0 || entry.size > kMaxImageBytes || entry.offset < data.size() ||
                entry.offset > kMaxImageBytes)
                Invalid();
            end = std::max<std::size_t>(end, std::size_t{entry.offset} + entry.size);
            entries.push_back(entry);
        }
        const std::size_t read = data.size();
        if (static_cast<std::int64_t>(end - read) > stream->Size() - stream->Position())
            Invalid();
        data.resize(end);
        stream->ReadBuffer(data.data() + read, end - read);
    } catch (const EReadError&) {
        Invalid();
    }

    // The image nearest the system icon size, the deepest colour among equals.
    const int wanted = ::GetSystemMetrics(SM_CXICON);
    const auto best = std::min_element(entries.begin(), entries.end(), [&](const TIconEntry& a, const TIconEntry& b) {
        const int da = std::abs(a.width - wanted), db = std::abs(b.width - wanted);
        return da != db ? da < db : a.bitCount > b.bitCount;
    });
    CheckImage(data.data() + best->offset, best->size);
    HICON icon = ::CreateIconFromResourceEx(data.data() + best->offset, best->size, TRUE, 0x00030000, best->width,
                                            best->height, LR_DEFAULTCOLOR);
    if (!icon)
        Invalid();
    TakeIcon(icon, std::move(data));
}

void TIcon::SaveToStream(TStream* stream)
{
    const std::vector<std::uint8_t> file = m_fileData.empty() ? FileFromHandle() : m_fileData;
    if (!file.empty())
        stream->WriteBuffer(file.data(), file.size());
}

std::vector<std::uint8_t> TIcon::FileFromHandle() const
{
    ICONINFO info{};
    if (!m_handle || !::GetIconInfo(m_handle.Get(), &info))
        return {};
    TOwnedBitmap color(info.hbmColor);
    TOwnedBitmap mask(info.hbmMask);
    const int width = GetWidth();
    const int height = GetHeight();
    const TWindowDC screen(nullptr);

    // One 32-bit image: colour rows, then the AND mask rows, both bottom-up.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (color) {
        ::GetDIBits(screen.Get(), color.Get(), 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
                    DIB_RGB_COLORS);
    }
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } maskInfo{};
    maskInfo.header = header;
    maskInfo.header.biBitCount = 1;
    const std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    std::vector<std::uint8_t> maskBits(maskStride * height);
    ::GetDIBits(screen.Get(), mask.Get(), 0, height, maskBits.data(), reinterpret_cast<BITMAPINFO*>(&maskInfo),
                DIB_RGB_COLORS);

    const std::uint32_t imageSize = static_cast<std::uint32_t>(40 + pixels.size() + maskBits.size());
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(static_cast<std::uint8_t>(width >= 256 ? 0 : width));
    out.push_back(static_cast<std::uint8_t>(height >= 256 ? 0 : height));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, imageSize);
    Put32(out, kDirectorySize + kEntrySize);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height * 2));
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    out.insert(out.end(), maskBits.begin(), maskBits.end());
    return out;
}

void TIcon::Draw(TCanvas* canvas, const RECT& rect)
{
    if (!m_handle)
        return;
    ::DrawIconEx(canvas->Handle(), rect.left, rect.top, m_handle.Get(), rect.right - rect.left,
                 rect.bottom - rect.top, 0, nullptr, DI_NORMAL);
}
