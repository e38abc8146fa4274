#pragma once
// The byte layouts the debug-message client shares with its outside viewer, and the ring-buffer
// write, kept apart from the shared memory so that they are tested on their own.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr std::uint32_t kDmPacketHeaderSize = 48;
constexpr std::uint32_t kDmMaxTextBytes = 4096;
constexpr std::uint32_t kDmMapTag = 0x7F3D92E0;
constexpr char kDmMapMagic[8] = {'C', 'N', 'D', 'E', 'B', 'U', 'G', '\0'};
constexpr std::uint32_t kDmTimingStopType = 7;

// Offsets in the mapping's header.
enum : std::uint32_t {
    kDmMapMagicOffset = 0,
    kDmMapTagOffset = 8,
    kDmMapTotalSizeOffset = 12,
    kDmMapQueueOffset = 16,
    kDmMapFrontOffset = 20,
    kDmMapTailOffset = 24,
    kDmMapFilterChangedOffset = 28,
    kDmMapFilterEnabledOffset = 32,
    kDmMapFilterLevelOffset = 36,
    kDmMapFilterTagOffset = 40,
    kDmMapFilterTypesOffset = 48,
    kDmMapHeaderSize = 50,
};

enum TDmTimeStampKind : std::uint32_t { tsNone = 0, tsDateTime = 1, tsTickCount = 2, tsProcessorCounter = 3 };

struct TDmDebugPacketFields {
    std::uint32_t Level = 3;
    std::uint32_t Indent = 0;
    std::uint32_t ProcessId = 0;
    std::uint32_t ThreadId = 0;
    std::string_view Tag;  // cut to 8 bytes
    std::uint32_t MessageType = 0;
    std::uint32_t Cycles = 0;
    TDmTimeStampKind TimeStampKind = tsDateTime;
    std::uint64_t TimeStamp = 0;  // kind 1: the bits of the double day count
};

// Header and text (cut to 4096 bytes); the length field holds the packet's size.
std::string BuildDmDebugPacket(const TDmDebugPacketFields& fields, std::string_view text);

struct TDmDebugFilter {
    std::int32_t Level = 3;
    std::string Tag;
    std::uint16_t MsgTypes = 0;  // bit n: type n passes; none set: every type
    bool Enabled = false;
};
bool PassesDmDebugFilter(const TDmDebugFilter& filter, std::uint32_t level, std::uint32_t messageType,
                         std::string_view tag);

std::uint32_t ReadLE32(const std::uint8_t* bytes);
void WriteLE32(std::uint8_t* bytes, std::uint32_t value);

enum class TDmRingWrite { Written, TooLong, BadPosition };

// Writes `packet` at `tail` of the ring, dropping the oldest packets at `front` while it would
// overrun unread data; moves tail (and front). The viewer reads each packet's length field in one
// piece, so no packet may start in the last three bytes of the ring: a packet that would end there
// is lengthened with zero bytes to the ring's end. A packet as long as the ring or longer is refused.
TDmRingWrite WriteRingPacket(std::span<std::uint8_t> ring, std::uint32_t& front, std::uint32_t& tail,
                             std::string packet, bool& frontMoved);
