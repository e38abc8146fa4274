#include "codecs/raster/tests/TiffFileBuilder.h"

namespace {

constexpr std::uint32_t kDataStart = 8;

}  // namespace

TTiffFileBuilder::TTiffFileBuilder(std::uint32_t width, std::uint32_t height, TBytes data, bool bigEndian)
    : m_bigEndian(bigEndian), m_data(std::move(data))
{
    Tag(256, 4, {width});
    Tag(257, 4, {height});
    Tag(258, 3, {8});
    Tag(259, 3, {1});
    Tag(277, 3, {1});
    Tag(278, 4, {height});
    Strips({0}, {std::uint32_t(m_data.size())});
}

TTiffFileBuilder& TTiffFileBuilder::Tag(std::uint16_t tag, std::uint16_t type, std::vector<std::uint32_t> values)
{
    TField field;
    field.type = type;
    field.count = std::uint32_t(type == 5 ? values.size() / 2 : values.size());
    field.values = std::move(values);
    m_fields[tag] = field;
    return *this;
}

TTiffFileBuilder& TTiffFileBuilder::RawTag(std::uint16_t tag, std::uint16_t type, std::uint32_t count,
                                           std::uint32_t valueField)
{
    TField field;
    field.type = type;
    field.raw = true;
    field.count = count;
    field.valueField = valueField;
    m_fields[tag] = field;
    return *this;
}

TTiffFileBuilder& TTiffFileBuilder::Remove(std::uint16_t tag)
{
    m_fields.erase(tag);
    return *this;
}

TTiffFileBuilder& TTiffFileBuilder::Strips(const std::vector<std::uint32_t>& offsets,
                                           const std::vector<std::uint32_t>& byteCounts)
{
    std::vector<std::uint32_t> absolute;
    for (std::uint32_t offset : offsets)
        absolute.push_back(kDataStart + offset);
    Tag(273, 4, absolute);
    return Tag(279, 4, byteCounts);
}

TBytes TTiffFileBuilder::Bytes() const
{
    TBytes out;
    auto put = [&](std::uint32_t value, unsigned size) {
        for (unsigned i = 0; i < size; ++i) {
            const unsigned shift = m_bigEndian ? 8 * (size - 1 - i) : 8 * i;
            out.push_back(std::uint8_t(value >> shift));
        }
    };
    auto unitSize = [](std::uint16_t type) -> unsigned {
        return type == 3 || type == 8 ? 2 : type == 4 || type == 9 ? 4 : type == 5 || type == 10 ? 4 : 1;
    };
    out.push_back(m_bigEndian ? 'M' : 'I');
    out.push_back(m_bigEndian ? 'M' : 'I');
    put(42, 2);
    const std::uint32_t directory = kDataStart + std::uint32_t(m_data.size());
    put(directory, 4);
    out.insert(out.end(), m_data.begin(), m_data.end());
    // Values that do not fit in an entry follow the directory.
    std::uint32_t extra = directory + 2 + 12 * std::uint32_t(m_fields.size()) + 4;
    TBytes extraBytes;
    put(std::uint32_t(m_fields.size()), 2);
    for (const auto& [tag, field] : m_fields) {
        put(tag, 2);
        put(field.type, 2);
        put(field.count, 4);
        if (field.raw) {
            put(field.valueField, 4);
            continue;
        }
        const unsigned unit = unitSize(field.type);
        TBytes values;
        std::swap(out, values);
        for (std::uint32_t value : field.values)
            put(value, unit);
        std::swap(out, values);
        if (values.size() <= 4) {
            values.resize(4, 0);
            out.insert(out.end(), values.begin(), values.end());
        } else {
            put(extra, 4);
            extra += std::uint32_t(values.size());
            extraBytes.insert(extraBytes.end(), values.begin(), values.end());
        }
    }
    put(0, 4);
    out.insert(out.end(), extraBytes.begin(), extraBytes.end());
    return out;
}
