#include "codecs/raster/TiffDirectory.h"

#include "codecs/raster/RasterErrors.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kEntrySize = 12;

enum TTiffType : std::uint16_t {
    tyByte = 1,
    tyAscii = 2,
    tyShort = 3,
    tyLong = 4,
    tyRational = 5,
    tySByte = 6,
    tyUndefined = 7,
    tySShort = 8,
    tySLong = 9,
    tySRational = 10,
    tyFloat = 11,
    tyDouble = 12,
};

}  // namespace

unsigned TiffTypeSize(std::uint16_t type)
{
    switch (type) {
    case tyByte:
    case tyAscii:
    case tySByte:
    case tyUndefined: return 1;
    case tyShort:
    case tySShort: return 2;
    case tyLong:
    case tySLong:
    case tyFloat: return 4;
    case tyRational:
    case tySRational:
    case tyDouble: return 8;
    default: return 0;
    }
}

void RaiseInvalidTiff()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidImage, {L"TIF/TIFF"});
}

TTiffDirectory::TTiffDirectory(TStream& stream, std::int64_t start, bool bigEndian)
    : m_stream(stream), m_start(start), m_bigEndian(bigEndian)
{
}

std::uint16_t TTiffDirectory::Word(const std::uint8_t* p) const
{
    return m_bigEndian ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
}

std::uint32_t TTiffDirectory::Long(const std::uint8_t* p) const
{
    return m_bigEndian ? std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                       : std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
}

void TTiffDirectory::Read(std::uint32_t offset)
{
    const std::int64_t size = m_stream.Size();
    const std::int64_t position = m_start + std::int64_t(offset);
    if (position + 2 > size)
        RaiseInvalidTiff();
    m_stream.SetPosition(position);
    std::uint8_t countBytes[2];
    m_stream.ReadBuffer(countBytes, 2);
    const std::size_t count = Word(countBytes);
    if (position + 2 + std::int64_t(count * kEntrySize) > size)
        RaiseInvalidTiff();
    std::vector<std::uint8_t> bytes(count * kEntrySize + 4, 0);
    // The offset of the next directory may be missing at the very end of a file.
    m_stream.Read(bytes.data(), std::int64_t(bytes.size()));
    m_entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &bytes[i * kEntrySize];
        TTiffEntry& entry = m_entries[i];
        entry.tag = Word(p);
        entry.type = Word(p + 2);
        entry.count = Long(p + 4);
        std::memcpy(entry.value.data(), p + 8, 4);
    }
    m_nextDirectory = Long(&bytes[count * kEntrySize]);
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const TTiffEntry& a, const TTiffEntry& b) { return a.tag < b.tag; });
}

const TTiffEntry* TTiffDirectory::Find(std::uint32_t tag) const
{
    if (tag > 0xFFFF)
        return nullptr;
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), tag,
                                        [](const TTiffEntry& entry, std::uint32_t t) { return entry.tag < t; });
    return found != m_entries.end() && found->tag == tag ? &*found : nullptr;
}

std::uint32_t TTiffDirectory::ValueAndCount(std::uint32_t tag, std::uint32_t fallback, std::uint32_t& count) const
{
    const TTiffEntry* entry = Find(tag);
    count = entry ? entry->count : 0;
    if (!entry)
        return fallback;
    const std::uint8_t* v = entry->value.data();
    if (entry->count != 1) {
        // The raw field in host terms: inline units keep their order, the lowest unit lowest.
        const unsigned unit = TiffTypeSize(entry->type);
        if (unit == 2 && std::uint64_t(entry->count) * unit <= 4)
            return Word(v) | std::uint32_t(Word(v + 2)) << 16;
        if (unit == 1 && entry->count <= 4)
            return std::uint32_t(v[0]) | v[1] << 8 | v[2] << 16 | std::uint32_t(v[3]) << 24;
        return Long(v);
    }
    switch (entry->type) {
    case tyByte: return v[0];
    case tyShort:
    case tySShort: return Word(v);
    case tyLong:
    case tySLong: return Long(v);
    default: return fallback;
    }
}

std::uint32_t TTiffDirectory::Value(std::uint32_t tag, std::uint32_t fallback) const
{
    std::uint32_t count = 0;
    return ValueAndCount(tag, fallback, count);
}

std::vector<std::uint8_t> TTiffDirectory::ValueBytes(const TTiffEntry& entry) const
{
    const std::uint64_t total = std::uint64_t(entry.count) * TiffTypeSize(entry.type);
    if (total <= 4)
        return std::vector<std::uint8_t>(entry.value.begin(), entry.value.begin() + std::ptrdiff_t(total));
    const std::int64_t position = m_start + std::int64_t(Long(entry.value.data()));
    if (position + std::int64_t(total) > m_stream.Size())
        RaiseInvalidTiff();
    std::vector<std::uint8_t> bytes(total);
    m_stream.SetPosition(position);
    m_stream.ReadBuffer(bytes.data(), std::int64_t(total));
    return bytes;
}

std::vector<std::uint32_t> TTiffDirectory::Cardinals(std::uint32_t tag) const
{
    const TTiffEntry* entry = Find(tag);
    if (!entry)
        return {};
    const unsigned unit = TiffTypeSize(entry->type);
    if (entry->type != tyByte && entry->type != tyShort && entry->type != tyLong && entry->type != tyUndefined)
        return {};
    const std::vector<std::uint8_t> bytes = ValueBytes(*entry);
    std::vector<std::uint32_t> values(entry->count);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint8_t* p = &bytes[i * unit];
        values[i] = unit == 1 ? *p : unit == 2 ? Word(p) : Long(p);
    }
    return values;
}

std::vector<std::uint8_t> TTiffDirectory::Bytes(std::uint32_t tag) const
{
    const std::vector<std::uint32_t> values = Cardinals(tag);
    std::vector<std::uint8_t> bytes(values.size());
    std::transform(values.begin(), values.end(), bytes.begin(), [](std::uint32_t v) { return std::uint8_t(v); });
    return bytes;
}

std::vector<double> TTiffDirectory::Reals(std::uint32_t tag) const
{
    const TTiffEntry* entry = Find(tag);
    if (!entry || TiffTypeSize(entry->type) == 0)
        return {};
    const unsigned unit = TiffTypeSize(entry->type);
    const std::vector<std::uint8_t> bytes = ValueBytes(*entry);
    std::vector<double> values(entry->count);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint8_t* p = &bytes[i * unit];
        switch (entry->type) {
        case tyRational:
        case tySRational: {
            const std::uint32_t numerator = Long(p);
            const std::uint32_t denominator = Long(p + 4);
            const bool isSigned = entry->type == tySRational;
            const double n = isSigned ? double(std::int32_t(numerator)) : double(numerator);
            const double d = isSigned ? double(std::int32_t(denominator)) : double(denominator);
            values[i] = d != 0 ? n / d : 0;
            break;
        }
        case tyFloat: {
            const std::uint32_t bits = Long(p);
            float f;
            std::memcpy(&f, &bits, 4);
            values[i] = f;
            break;
        }
        case tyDouble: {
            const std::uint64_t bits = m_bigEndian ? std::uint64_t(Long(p)) << 32 | Long(p + 4)
                                                   : std::uint64_t(Long(p + 4)) << 32 | Long(p);
            double d;
            std::memcpy(&d, &bits, 8);
            values[i] = d;
            break;
        }
        case tySByte: values[i] = std::int8_t(*p); break;
        case tySShort: values[i] = std::int16_t(Word(p)); break;
        case tySLong: values[i] = std::int32_t(Long(p)); break;
        default: values[i] = unit == 1 ? *p : unit == 2 ? Word(p) : Long(p); break;
        }
    }
    return values;
}

double TTiffDirectory::Real(std::uint32_t tag, double fallback) const
{
    const TTiffEntry* entry = Find(tag);
    if (!entry || entry->count != 1)
        return fallback;
    const std::vector<double> values = Reals(tag);
    return values.empty() ? fallback : values.front();
}
