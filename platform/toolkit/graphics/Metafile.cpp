#include "toolkit/graphics/Metafile.h"

#include "rtl/Stream.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/LittleEndian.h"

namespace {

using little_endian::Get16;
using little_endian::Get32;

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::size_t kEmfHeaderSize = 88;

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic(L"Metafile is not valid");
}

struct TScreenResolution {
    int x;
    int y;
};

TScreenResolution ScreenResolution()
{
    const TWindowDC screen(nullptr);
    return {::GetDeviceCaps(screen.Get(), LOGPIXELSX), ::GetDeviceCaps(screen.Get(), LOGPIXELSY)};
}

// GDI walks the records as they are; every record must lie inside the data and the list must end.
void CheckEnhanced(const std::uint8_t* data, std::size_t size)
{
    if (size < kEmfHeaderSize || Get32(data) != EMR_HEADER || Get32(data + 40) != kEmfSignature)
        Invalid();
    const std::uint32_t bytes = Get32(data + 48);
    if (bytes > size || Get32(data + 4) < kEmfHeaderSize || Get32(data + 4) > bytes)
        Invalid();
    for (std::size_t at = 0; at + 8 <= bytes;) {
        const std::uint32_t type = Get32(data + at);
        const std::uint32_t recordSize = Get32(data + at + 4);
        if (recordSize < 8 || recordSize % 4 != 0 || recordSize > bytes - at)
            Invalid();
        if (type == EMR_EOF)
            return;
        at += recordSize;
    }
    Invalid();
}

void CheckWindows(const std::uint8_t* data, std::size_t size)
{
    if (size < kWmfHeaderSize || Get16(data + 2) != 9)
        Invalid();
    const std::uint64_t bytes = std::uint64_t{Get32(data + 6)} * 2;
    if (bytes < kWmfHeaderSize || bytes > size)
        Invalid();
    for (std::uint64_t at = kWmfHeaderSize; at + 6 <= bytes;) {
        const std::uint64_t recordSize = std::uint64_t{Get32(data + at)} * 2;
        if (recordSize < 6 || recordSize > bytes - at)
            Invalid();
        if (Get16(data + at + 4) == 0)
            return;
        at += recordSize;
    }
    Invalid();
}

}  // namespace

void TMetafile::Assign(TPersistent* source)
{
    auto* metafile = dynamic_cast<TMetafile*>(source);
    if (!metafile) {
        TGraphic::Assign(source);
        return;
    }
    if (metafile == this)
        return;
    HENHMETAFILE copy = metafile->m_handle ? ::CopyEnhMetaFileW(metafile->m_handle.Get(), nullptr) : nullptr;
    if (metafile->m_handle && !copy)
        throw EOutOfResources(L"Out of system resources");
    Take(copy, metafile->m_fileData, metafile->m_width, metafile->m_height);
}

void TMetafile::Take(HENHMETAFILE metafile, std::vector<std::uint8_t> fileData, int width, int height)
{
    m_handle.Reset(metafile);
    m_fileData = std::move(fileData);
    m_width = width;
    m_height = height;
    Changed(this);
}

void TMetafile::SetHandle(HENHMETAFILE metafile)
{
    if (metafile == m_handle.Get())
        return;
    int width = 0, height = 0;
    ENHMETAHEADER header{};
    if (metafile && ::GetEnhMetaFileHeader(metafile, sizeof(header), &header)) {
        const TScreenResolution dpi = ScreenResolution();
        // The frame is in hundredths of a millimetre.
        width = ::MulDiv(header.rclFrame.right - header.rclFrame.left, dpi.x, 2540);
        height = ::MulDiv(header.rclFrame.bottom - header.rclFrame.top, dpi.y, 2540);
    }
    Take(metafile, {}, width, height);
}

void TMetafile::SetWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    Changed(this);
}

void TMetafile::SetHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    Changed(this);
}

void TMetafile::LoadFromStream(TStream* stream)
{
    const std::int64_t size = stream->Size() - stream->Position();
    if (size <= 0 || size > 0x10000000)
        Invalid();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    stream->ReadBuffer(data.data(), data.size());

    if (data.size() >= kEmfHeaderSize && Get32(data.data()) == EMR_HEADER && Get32(data.data() + 40) == kEmfSignature) {
        CheckEnhanced(data.data(), data.size());
        HENHMETAFILE metafile = ::SetEnhMetaFileBits(Get32(data.data() + 48), data.data());
        if (!metafile)
            Invalid();
        SetHandle(metafile);
        m_fileData = std::move(data);
        return;
    }

    // A Windows metafile, perhaps behind the placeable header that gives its size in units per inch.
    std::size_t start = 0;
    int width = 0, height = 0;
    METAFILEPICT picture{MM_ANISOTROPIC, 0, 0, nullptr};
    if (data.size() >= kPlaceableSize && Get32(data.data()) == kPlaceableKey) {
        const int unitsPerInch = Get16(data.data() + 14);
        const int unitsWide = static_cast<std::int16_t>(Get16(data.data() + 10)) - static_cast<std::int16_t>(Get16(data.data() + 6));
        const int unitsHigh = static_cast<std::int16_t>(Get16(data.data() + 12)) - static_cast<std::int16_t>(Get16(data.data() + 8));
        if (unitsPerInch <= 0 || unitsWide <= 0 || unitsHigh <= 0)
            Invalid();
        const TScreenResolution dpi = ScreenResolution();
        width = ::MulDiv(unitsWide, dpi.x, unitsPerInch);
        height = ::MulDiv(unitsHigh, dpi.y, unitsPerInch);
        picture.xExt = ::MulDiv(unitsWide, 2540, unitsPerInch);
        picture.yExt = ::MulDiv(unitsHigh, 2540, unitsPerInch);
        start = kPlaceableSize;
    }
    CheckWindows(data.data() + start, data.size() - start);
    HENHMETAFILE metafile = ::SetWinMetaFileBits(static_cast<UINT>(Get32(data.data() + start + 6) * 2),
                                                 data.data() + start, nullptr, start ? &picture : nullptr);
    if (!metafile)
        Invalid();
    if (start) {
        Take(metafile, std::move(data), width, height);
    } else {
        SetHandle(metafile);
        m_fileData = std::move(data);
    }
}

void TMetafile::SaveToStream(TStream* stream)
{
    if (!m_fileData.empty()) {
        stream->WriteBuffer(m_fileData.data(), m_fileData.size());
        return;
    }
    if (!m_handle)
        return;
    std::vector<std::uint8_t> bits(::GetEnhMetaFileBits(m_handle.Get(), 0, nullptr));
    ::GetEnhMetaFileBits(m_handle.Get(), static_cast<UINT>(bits.size()), bits.data());
    stream->WriteBuffer(bits.data(), bits.size());
}

void TMetafile::Draw(TCanvas* canvas, const RECT& rect)
{
    if (m_handle)
        ::PlayEnhMetaFile(canvas->Handle(), m_handle.Get(), &rect);
}
