#include "pipeline/system_filters/PcmStretch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

std::vector<uint8_t> Pcm16(const std::vector<int>& samples)
{
    std::vector<uint8_t> bytes;
    for (int sample : samples) {
        const auto bits = uint16_t(int16_t(sample));
        bytes.push_back(uint8_t(bits & 0xFF));
        bytes.push_back(uint8_t(bits >> 8));
    }
    return bytes;
}

std::vector<int> Samples16(const std::vector<uint8_t>& bytes)
{
    std::vector<int> samples;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(int16_t(uint16_t(bytes[i] | bytes[i + 1] << 8)));
    return samples;
}

struct TStretchCase {
    const char* What;
    unsigned Channels;
    std::vector<int> From;
    std::vector<int> To;  // its length is the frames asked for
};

const TStretchCase kStretchCases[] = {
    {"the same length copies", 1, {5, -7, 32767, -32768}, {5, -7, 32767, -32768}},
    {"a frame more lies between its neighbours", 1, {-100, 100}, {-100, 0, 100}},
    {"halves round away from 0, below 0 too", 1, {-3, -2}, {-3, -3, -2}},
    {"shrunk, the first and last frames stay", 1, {0, 10, 20, 30, 40}, {0, 20, 40}},
    {"channels are read apart", 2, {0, 1000, 100, -1000}, {0, 1000, 50, 0, 100, -1000}},
    {"the extremes do not wrap", 1, {32767, -32768}, {32767, -1, -32768}},
    {"one frame stretched repeats it", 2, {7, -7}, {7, -7, 7, -7, 7, -7}},
};

TEST(PcmStretchTest, ReadsBetweenNeighbouringFrames)
{
    for (const TStretchCase& c : kStretchCases) {
        const std::vector<uint8_t> from = Pcm16(c.From);
        std::vector<uint8_t> to(c.To.size() * 2);
        ASSERT_TRUE(StretchPcm(from.data(), c.From.size() / c.Channels, to.data(), c.To.size() / c.Channels,
                               c.Channels, 16))
            << c.What;
        EXPECT_EQ(Samples16(to), c.To) << c.What;
    }
}

TEST(PcmStretchTest, EightBitSoundIsUnsigned)
{
    const uint8_t from[] = {0, 200, 255};
    uint8_t to[5] = {};
    ASSERT_TRUE(StretchPcm(from, 3, to, 5, 1, 8));
    EXPECT_EQ(std::vector<uint8_t>(to, to + 5), (std::vector<uint8_t>{0, 100, 200, 228, 255}));
}

TEST(PcmStretchTest, ATonePercentLongerHasNoClick)
{
    // 100 ms of a 1 kHz tone at 44100 Hz, one percent longer: no step between samples beyond the tone's own.
    std::vector<int> tone;
    for (int i = 0; i < 4410; ++i)
        tone.push_back(int(std::lround(20000 * std::sin(2 * std::numbers::pi * 1000 * i / 44100.0))));
    const std::vector<uint8_t> from = Pcm16(tone);
    std::vector<uint8_t> to(4454 * 2);
    ASSERT_TRUE(StretchPcm(from.data(), 4410, to.data(), 4454, 1, 16));
    const std::vector<int> stretched = Samples16(to);
    const int steepest = int(std::ceil(20000 * 2 * std::numbers::pi * 1000 / 44100.0));
    for (size_t i = 1; i < stretched.size(); ++i)
        ASSERT_LE(std::abs(stretched[i] - stretched[i - 1]), steepest) << "at " << i;
    EXPECT_EQ(stretched.front(), tone.front());
    EXPECT_EQ(stretched.back(), tone.back());
}

TEST(PcmStretchTest, RefusesWhatItCannotRead)
{
    const uint8_t from[12] = {};
    uint8_t to[12] = {1};
    EXPECT_FALSE(StretchPcm(from, 2, to, 2, 2, 24)) << "24-bit samples";
    EXPECT_FALSE(StretchPcm(from, 0, to, 2, 1, 16)) << "no frames in";
    EXPECT_FALSE(StretchPcm(from, 2, to, 0, 1, 16)) << "no frames out";
    EXPECT_FALSE(StretchPcm(from, 2, to, 2, 0, 16)) << "no channels";
    EXPECT_EQ(to[0], 1) << "nothing written";
}

}  // namespace
