#include "apptools/DmDebugRing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::string Packet(std::uint32_t length)
{
    TDmDebugPacketFields fields;
    return BuildDmDebugPacket(fields, std::string(length - kDmPacketHeaderSize, 'x'));
}

// A ring filled with packets of the given lengths, one after another from 0.
struct TRing {
    explicit TRing(std::uint32_t size) : Bytes(size, 0) {}
    std::uint32_t Write(std::uint32_t length)
    {
        bool moved = false;
        EXPECT_EQ(TDmRingWrite::Written, WriteRingPacket(Bytes, Front, Tail, Packet(length), moved));
        return Tail;
    }
    std::vector<std::uint8_t> Bytes;
    std::uint32_t Front = 0;
    std::uint32_t Tail = 0;
};

}  // namespace

TEST(DmDebugPacket, HeaderFieldsAndTextCut)
{
    TDmDebugPacketFields fields;
    fields.Level = 2;
    fields.Indent = 3;
    fields.ProcessId = 0x1234;
    fields.ThreadId = 0x5678;
    fields.Tag = "ABCDEFGHI";  // nine: cut to eight
    fields.MessageType = 7;
    fields.Cycles = 99;
    fields.TimeStampKind = tsTickCount;
    fields.TimeStamp = 0x1122334455667788ull;
    const std::string packet = BuildDmDebugPacket(fields, std::string(5000, 't'));
    ASSERT_EQ(4144u, packet.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(packet.data());
    const std::uint32_t expected[] = {4144, 2, 3, 0x1234, 0x5678};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], ReadLE32(bytes + 4 * i)) << i;
    EXPECT_EQ("ABCDEFGH", packet.substr(20, 8));
    EXPECT_EQ(7u, ReadLE32(bytes + 28));
    EXPECT_EQ(99u, ReadLE32(bytes + 32));
    EXPECT_EQ(2u, ReadLE32(bytes + 36));
    EXPECT_EQ(0x55667788u, ReadLE32(bytes + 40));
    EXPECT_EQ(0x11223344u, ReadLE32(bytes + 44));
    EXPECT_EQ(std::string(4096, 't'), packet.substr(48));

    fields.Tag = "ab";
    EXPECT_EQ(std::string("ab\0\0\0\0\0\0", 8), BuildDmDebugPacket(fields, "x").substr(20, 8));
}

TEST(DmDebugFilter, LevelTypesAndTag)
{
    TDmDebugFilter filter;
    EXPECT_TRUE(PassesDmDebugFilter(filter, 99, 99, "anything-long"));  // off: all pass
    filter.Enabled = true;
    filter.Level = 3;
    filter.MsgTypes = (1 << 4) | (1 << 7);
    filter.Tag = "KitSetti";
    struct Case {
        std::uint32_t level, type;
        const char* tag;
        bool passes;
    } cases[] = {
        {3, 4, "KitSetti", true},   {4, 4, "KitSetti", false}, {3, 5, "KitSetti", false},
        {3, 7, "kitsetti", true},   {3, 16, "KitSetti", false}, {3, 4, "KitSettings", false},  // 9+ never
        {3, 4, "Other", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passes, PassesDmDebugFilter(filter, c.level, c.type, c.tag)) << c.level << c.type << c.tag;
    filter.MsgTypes = 0;
    filter.Tag.clear();
    EXPECT_TRUE(PassesDmDebugFilter(filter, 1, 15, "x"));
}

TEST(DmDebugRing, DropsOldestPacketsUntilTheNewOneFits)
{
    // Front 100, tail 40: an 80-byte packet would reach 120, so packets at 100 go until it fits.
    TRing ring(300);
    WriteLE32(ring.Bytes.data() + 100, 60);   // the packet at 100 ends at 160
    WriteLE32(ring.Bytes.data() + 160, 100);  // ...the next at 260
    ring.Front = 100;
    ring.Tail = 40;
    bool moved = false;
    ASSERT_EQ(TDmRingWrite::Written, WriteRingPacket(ring.Bytes, ring.Front, ring.Tail, Packet(80), moved));
    EXPECT_TRUE(moved);
    EXPECT_EQ(160u, ring.Front);
    EXPECT_EQ(120u, ring.Tail);
    EXPECT_EQ(80u, ReadLE32(ring.Bytes.data() + 40));
}

TEST(DmDebugRing, WrapsAroundTheEndAndNeverStartsAPacketInTheLastThreeBytes)
{
    TRing ring(256);
    ring.Write(100);
    ring.Write(100);  // tail 200
    // 70 bytes would end at 14 past the end: written in two pieces.
    bool moved = false;
    const std::string packet = Packet(70);
    ASSERT_EQ(TDmRingWrite::Written, WriteRingPacket(ring.Bytes, ring.Front, ring.Tail, packet, moved));
    EXPECT_TRUE(moved);  // the first packet (0..100) was overrun
    EXPECT_EQ(100u, ring.Front);
    EXPECT_EQ(14u, ring.Tail);
    std::string read(ring.Bytes.begin() + 200, ring.Bytes.end());
    read.append(ring.Bytes.begin(), ring.Bytes.begin() + 14);
    EXPECT_EQ(packet, read);

    // A packet that would end 2 bytes before the end is lengthened to the end.
    TRing padded(256);
    padded.Write(100);
    padded.Front = padded.Tail = 100;  // read up to here
    EXPECT_EQ(0u, padded.Write(154));
    EXPECT_EQ(156u, ReadLE32(padded.Bytes.data() + 100));
}

TEST(DmDebugRing, RefusesWhatCannotBeWrittenSafely)
{
    TRing ring(256);
    bool moved = false;
    EXPECT_EQ(TDmRingWrite::TooLong, WriteRingPacket(ring.Bytes, ring.Front, ring.Tail, Packet(256), moved));
    ring.Tail = 254;  // a position no packet may start at
    ring.Front = 254;
    EXPECT_EQ(TDmRingWrite::BadPosition, WriteRingPacket(ring.Bytes, ring.Front, ring.Tail, Packet(60), moved));
    ring.Tail = 300;
    EXPECT_EQ(TDmRingWrite::BadPosition, WriteRingPacket(ring.Bytes, ring.Front, ring.Tail, Packet(60), moved));

    // Lengths in the ring that no packet can have empty it instead of looping.
    TRing corrupt(256);
    corrupt.Front = 10;
    corrupt.Tail = 0;
    WriteLE32(corrupt.Bytes.data() + 10, 0);
    ASSERT_EQ(TDmRingWrite::Written, WriteRingPacket(corrupt.Bytes, corrupt.Front, corrupt.Tail, Packet(60), moved));
    EXPECT_EQ(0u, corrupt.Front);
    EXPECT_EQ(60u, corrupt.Tail);
}
