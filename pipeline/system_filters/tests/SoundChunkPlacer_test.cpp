#include "pipeline/system_filters/SoundChunkPlacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 44.1 kHz, 16-bit stereo: 176400 bytes a second, 4 to a frame; a chunk of 100 ms is 17640 bytes.
constexpr uint32_t kRate = 176400;
constexpr uint32_t kFrame = 4;
constexpr size_t kChunk = 17640;
constexpr int64_t kMs = 10'000;

struct TChunk {
    size_t Count;            // bytes handed out
    int64_t NowMs;           // when it was read
    uint64_t RecordedSince;  // bytes the device had recorded from its first sample on
    bool LostSound;
};

struct TExpected {
    size_t SkipBytes;
    size_t Bytes;
    int64_t StartMs;
};

struct TPlacementCase {
    const char* Fault;
    std::vector<TChunk> Chunks;
    std::vector<TExpected> Places;
};

const TPlacementCase kCases[] = {
    {"the first chunk goes where its first sample was recorded, the partly filled next one counted",
     {{kChunk, 350, kChunk + 1764, false}},
     {{0, kChunk, 240}}},
    {"sound recorded before the stream began is dropped, not placed at 0 to shift the rest late",
     {{kChunk, -150, kChunk, false}, {kChunk, -50, kChunk, false}, {kChunk, 50, kChunk, false}},
     {{0, 0, 0}, {0, 0, 0}, {kChunk / 2, kChunk / 2, 0}}},
    {"a chunk ending exactly at the start is dropped",
     {{kChunk, 0, kChunk, false}, {kChunk, 100, kChunk, false}},
     {{0, 0, 0}, {0, kChunk, 0}}},
    {"uneven hand-outs leave no gap and no overlap",
     {{kChunk, 150, kChunk, false}, {kChunk, 180, kChunk, false}, {kChunk, 330, kChunk, false}},
     {{0, kChunk, 50}, {0, kChunk, 150}, {0, kChunk, 250}}},
    {"after the device dropped sound the gap stays a gap",
     {{kChunk, 150, kChunk, false}, {kChunk, 900, kChunk, true}},
     {{0, kChunk, 50}, {0, kChunk, 800}}},
    {"sound the input lost with buffers free stays a hole once the chunks after it all say so, not closed up",
     {{kChunk, 150, kChunk, false}, {kChunk, 250, kChunk, false}, {kChunk, 700, kChunk, false},
      {kChunk, 800, kChunk, false}, {kChunk, 900, kChunk, false}, {kChunk, 1000, kChunk, false}},
     {{0, kChunk, 50}, {0, kChunk, 150}, {0, kChunk, 250}, {0, kChunk, 350}, {0, kChunk, 800}, {0, kChunk, 900}}},
    {"the hole is as long as the least lateness the chunks after it show",
     {{kChunk, 150, kChunk, false}, {kChunk, 290, kChunk, false}, {kChunk, 380, kChunk, false},
      {kChunk, 490, kChunk, false}, {kChunk, 585, kChunk, false}},
     {{0, kChunk, 50}, {0, kChunk, 150}, {0, kChunk, 250}, {0, kChunk, 380}, {0, kChunk, 480}}},
    {"a lateness that one chunk in a run does not show is unevenness, no hole",
     {{kChunk, 150, kChunk, false}, {kChunk, 400, kChunk, false}, {kChunk, 350, kChunk, false},
      {kChunk, 600, kChunk, false}, {kChunk, 700, kChunk, false}},
     {{0, kChunk, 50}, {0, kChunk, 150}, {0, kChunk, 250}, {0, kChunk, 350}, {0, kChunk, 450}}},
    {"a lateness shorter than the gaps the multiplexers fill is the input's jitter, no hole",
     {{kChunk, 150, kChunk, false}, {kChunk, 275, kChunk, false}, {kChunk, 375, kChunk, false},
      {kChunk, 475, kChunk, false}, {kChunk, 575, kChunk, false}},
     {{0, kChunk, 50}, {0, kChunk, 150}, {0, kChunk, 250}, {0, kChunk, 350}, {0, kChunk, 450}}},
    {"a full device whose estimate falls inside the sound delivered does not overlap it",
     {{kChunk, 150, kChunk, false}, {kChunk, 220, kChunk, true}},
     {{0, kChunk, 50}, {0, kChunk, 150}}},
    {"an empty chunk holds no place and does not anchor the stream",
     {{0, 500, 0, false}, {kChunk, 900, kChunk, false}},
     {{0, 0, 0}, {0, kChunk, 800}}},
    {"a device reporting less than the chunk itself is taken to have recorded the chunk",
     {{kChunk, 300, 0, false}},
     {{0, kChunk, 200}}},
};

TEST(SoundChunkPlacerTest, PlacesChunksWhereTheirSoundWasRecorded)
{
    for (const TPlacementCase& c : kCases) {
        TSoundChunkPlacer placer(kRate, kFrame);
        ASSERT_EQ(c.Chunks.size(), c.Places.size()) << c.Fault;
        for (size_t i = 0; i < c.Chunks.size(); ++i) {
            const TChunk& chunk = c.Chunks[i];
            const auto place = placer.Place(chunk.Count, chunk.NowMs * kMs, chunk.RecordedSince, chunk.LostSound);
            EXPECT_EQ(place.SkipBytes, c.Places[i].SkipBytes) << c.Fault << ", chunk " << i;
            EXPECT_EQ(place.Bytes, c.Places[i].Bytes) << c.Fault << ", chunk " << i;
            if (place.Bytes) {
                EXPECT_EQ(place.Start, c.Places[i].StartMs * kMs) << c.Fault << ", chunk " << i;
                EXPECT_EQ(place.Stop, place.Start + int64_t(place.Bytes) * 10'000'000 / kRate)
                    << c.Fault << ", chunk " << i;
            }
        }
    }
}

TEST(SoundChunkPlacerTest, CutsAStraddlingChunkAtWholeFramesAndStartsAtZero)
{
    TSoundChunkPlacer placer(kRate, kFrame);
    // Recorded from 1/3 ms before the start: 58.8 bytes early, so 60 bytes (15 frames) go.
    const auto place = placer.Place(kChunk, 100 * kMs - 3333, kChunk, false);
    EXPECT_EQ(place.SkipBytes, 60u);
    EXPECT_EQ(place.Bytes, kChunk - 60);
    EXPECT_GE(place.Start, 0);
    EXPECT_LT(place.Start, 10'000'000 / 44100);
}

TEST(SoundChunkPlacerTest, RestartAnchorsTheNextChunkAnew)
{
    TSoundChunkPlacer placer(kRate, kFrame);
    placer.Place(kChunk, 150 * kMs, kChunk, false);
    placer.Restart();
    EXPECT_EQ(placer.Place(kChunk, -10 * kMs, kChunk, false).Bytes, 0u) << "recorded before the new start";
    EXPECT_EQ(placer.Place(kChunk, 700 * kMs, kChunk, false).Start, 600 * kMs);
}

}  // namespace
