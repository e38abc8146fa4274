#include "apptools/DmDebugRing.h"

#include <algorithm>
#include <cstring>

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameTextAscii(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The length field of the packet at `position`, read across the ring's end if it must be.
std::uint32_t LengthAt(std::span<const std::uint8_t> ring, std::uint32_t position)
{
    std::uint8_t bytes[4];
    for (std::uint32_t i = 0; i < 4; ++i)
        bytes[i] = ring[(position + i) % ring.size()];
    return ReadLE32(bytes);
}

bool Overruns(std::uint32_t front, std::uint32_t tail, std::uint32_t length, std::uint32_t size)
{
    if (front == tail)
        return false;
    if (tail < front)
        return tail + length >= front;
    return tail + length >= size && (tail + length) % size >= front;
}

}  // namespace

std::uint32_t ReadLE32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteLE32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string BuildDmDebugPacket(const TDmDebugPacketFields& fields, std::string_view text)
{
    const std::string_view cut = text.substr(0, kDmMaxTextBytes);
    std::string packet(kDmPacketHeaderSize + cut.size(), '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(packet.data());
    WriteLE32(bytes + 0, static_cast<std::uint32_t>(packet.size()));
    WriteLE32(bytes + 4, fields.Level);
    WriteLE32(bytes + 8, fields.Indent);
    WriteLE32(bytes + 12, fields.ProcessId);
    WriteLE32(bytes + 16, fields.ThreadId);
    if (!fields.Tag.empty())
        std::memcpy(bytes + 20, fields.Tag.data(), std::min<std::size_t>(fields.Tag.size(), 8));
    WriteLE32(bytes + 28, fields.MessageType);
    WriteLE32(bytes + 32, fields.Cycles);
    WriteLE32(bytes + 36, fields.TimeStampKind);
    WriteLE32(bytes + 40, static_cast<std::uint32_t>(fields.TimeStamp));
    WriteLE32(bytes + 44, static_cast<std::uint32_t>(fields.TimeStamp >> 32));
    if (!cut.empty())
        std::memcpy(bytes + kDmPacketHeaderSize, cut.data(), cut.size());
    return packet;
}

bool PassesDmDebugFilter(const TDmDebugFilter& filter, std::uint32_t level, std::uint32_t messageType,
                         std::string_view tag)
{
    if (!filter.Enabled)
        return true;
    if (static_cast<std::int64_t>(level) > filter.Level)
        return false;
    if (filter.MsgTypes != 0 && (messageType > 15 || !((filter.MsgTypes >> messageType) & 1)))
        return false;
    if (!filter.Tag.empty() && (tag.size() > 8 || !SameTextAscii(tag, filter.Tag)))
        return false;
    return true;
}

TDmRingWrite WriteRingPacket(std::span<std::uint8_t> ring, std::uint32_t& front, std::uint32_t& tail,
                             std::string packet, bool& frontMoved)
{
    frontMoved = false;
    const auto size = static_cast<std::uint32_t>(ring.size());
    if (size < 4 || front >= size || tail >= size || size - tail < 4)
        return TDmRingWrite::BadPosition;  // the viewer's positions are no place to write
    if (packet.size() >= size)
        return TDmRingWrite::TooLong;
    auto length = static_cast<std::uint32_t>(packet.size());
    const std::uint32_t end = (tail + length) % size;
    if (end != 0 && size - end < 4) {
        length += size - end;
        if (length >= size)
            return TDmRingWrite::TooLong;
        packet.resize(length, '\0');
        WriteLE32(reinterpret_cast<std::uint8_t*>(packet.data()), length);
    }
    // Each round drops one packet of at least 4 bytes, so size / 4 rounds suffice; lengths that no
    // packet can have (the viewer's data is corrupt) empty the ring instead.
    for (std::uint32_t rounds = 0; Overruns(front, tail, length, size); ++rounds) {
        const std::uint32_t dropped = LengthAt(ring, front);
        const bool corrupt = dropped < 4 || dropped >= size || rounds > size / 4;
        front = corrupt ? tail : (front + dropped) % size;
        frontMoved = true;
    }
    const std::uint32_t firstPart = std::min(length, size - tail);
    std::memcpy(ring.data() + tail, packet.data(), firstPart);
    std::memcpy(ring.data(), packet.data() + firstPart, length - firstPart);
    tail = (tail + length) % size;
    return TDmRingWrite::Written;
}
