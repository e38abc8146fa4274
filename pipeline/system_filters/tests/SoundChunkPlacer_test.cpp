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

const TPlacementCase kPlacementCases[] = {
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
    for (const TPlacementCase& c : kPlacementCases) {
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

// The chunks that showed a hole were placed before it was known: the chunk that makes it known says how
// many of them belong later, and by how much; no other chunk moves any.
TEST(SoundChunkPlacerTest, TheChunksThatShowAHoleAreMovedAfterIt)
{
    TSoundChunkPlacer placer(kRate, kFrame);
    const int64_t readAtMs[] = {150, 250, 700, 800, 900, 1000};
    std::vector<int64_t> starts;
    for (size_t i = 0; i < std::size(readAtMs); ++i) {
        const auto place = placer.Place(kChunk, readAtMs[i] * kMs, kChunk, false);
        starts.push_back(place.Start);
        for (size_t later = 1; later <= place.LaterChunks; ++later)
            starts[starts.size() - 1 - later] += place.LaterBy;
        EXPECT_EQ(place.LaterChunks, i == 4 ? TSoundChunkPlacer::kHoleWitnesses - 1 : 0u) << i;
    }
    // Each chunk where its sound was recorded: the hole of 350 ms before the first one after the loss.
    EXPECT_EQ(starts, (std::vector<int64_t>{50 * kMs, 150 * kMs, 600 * kMs, 700 * kMs, 800 * kMs, 900 * kMs}));
}

// A reader held up while the input lost sound reads the chunks recorded before the loss together with
// the ones after it: the device's count behind those early ones misses the lost sound, so they show the
// same lateness as the ones after the hole. Only a chunk read with no more than itself waiting behind it
// was recorded after the hole for certain; the ones read with later sound behind them keep their place.
TEST(SoundChunkPlacerTest, ChunksRecordedBeforeALossAndReadAfterItStayBeforeTheHole)
{
    TSoundChunkPlacer placer(kRate, kFrame);
    // Recorded at 0, 100, 200, 300 ms; lost 400-700 ms; recorded 700, 800, 900 ms. The reader reads the
    // first two as they come, then nothing until 800 ms, when the chunks of 200, 300 and 700 ms wait.
    const TChunk reads[] = {{kChunk, 100, kChunk, false},     {kChunk, 200, kChunk, false},
                            {kChunk, 800, 3 * kChunk, false}, {kChunk, 800, 2 * kChunk, false},
                            {kChunk, 800, kChunk, false},     {kChunk, 900, kChunk, false},
                            {kChunk, 1000, kChunk, false}};
    std::vector<int64_t> starts;
    for (const TChunk& chunk : reads) {
        const auto place = placer.Place(chunk.Count, chunk.NowMs * kMs, chunk.RecordedSince, chunk.LostSound);
        starts.push_back(place.Start);
        for (size_t later = 1; later <= place.LaterChunks; ++later)
            starts[starts.size() - 1 - later] += place.LaterBy;
    }
    EXPECT_EQ(starts, (std::vector<int64_t>{0, 100 * kMs, 200 * kMs, 300 * kMs, 700 * kMs, 800 * kMs, 900 * kMs}));
}

// A stopped stream keeps its last chunk up to the stop, in whole frames, stretched or not.
TEST(SoundChunkPlacerTest, CutsTheLastChunkAtTheStop)
{
    const TSoundChunkPlacer placer(kRate, kFrame);
    const TSoundChunkPlacer::TPlace plain{0, kChunk, kChunk, 1000 * kMs, 1100 * kMs};
    const TSoundChunkPlacer::TPlace stretched{0, kChunk, kChunk + 176, 1000 * kMs, 1100 * kMs + 10'000};
    struct TCut {
        const char* What;
        TSoundChunkPlacer::TPlace Place;
        int64_t End;
        size_t Bytes;
        size_t RecordedBytes;
        int64_t Stop;
    } cuts[] = {
        {"a chunk ending before the stop is whole", plain, 1200 * kMs, kChunk, kChunk, 1100 * kMs},
        {"a chunk ending at the stop is whole", plain, 1100 * kMs, kChunk, kChunk, 1100 * kMs},
        {"a chunk from the stop on is dropped", plain, 1000 * kMs, 0, 0, 0},
        {"a chunk across the stop keeps its head", plain, 1050 * kMs, kChunk / 2, kChunk / 2, 1050 * kMs},
        {"the cut falls on a whole frame", plain, 1000 * kMs + 500, 8, 8, 1000 * kMs + 453},
        {"a stretched chunk keeps its share of the recorded bytes", stretched, 1050 * kMs, kChunk / 2, 8732,
         1050 * kMs},
    };
    for (const TCut& cut : cuts) {
        const auto kept = placer.CutAt(cut.Place, cut.End);
        EXPECT_EQ(kept.Bytes, cut.Bytes) << cut.What;
        EXPECT_EQ(kept.RecordedBytes, cut.RecordedBytes) << cut.What;
        EXPECT_EQ(kept.Bytes ? kept.Stop : 0, cut.Stop) << cut.What;
        EXPECT_LE(kept.Stop, cut.End) << cut.What;
    }
}

}  // namespace

// A device recording 100 ms chunks for a minute, as the clock sees it, and where the placer puts them.
struct TDevice {
    const char* Fault;
    double ChunkMs;                   // a chunk's 100 ms of sound take this long by the clock
    int64_t (*ReaderLateMs)(size_t);  // how late after its chunk is done the reader reads it
    int64_t WorstMs;                  // the farthest the sound may stand from its time over the last 40 s
    int64_t EndMs;                    // and at the end
    size_t LostAt = 0;                // the device loses sound before this chunk (0: never)
    int64_t LostMs = 0;
};

struct TFollowed {
    int64_t EndOffset = 0;       // where the last chunk delivered ends, less where its sound ended
    int64_t WorstOffset = 0;     // the same, the farthest over the last 40 s
    size_t MostStretch = 0;      // bytes a chunk was stretched or shrunk by, the most
    size_t StretchedChunks = 0;  // after the first 2 s
    bool Monotonic = true;       // no chunk starts before the one before it stopped
};

TFollowed Follow(const TDevice& device)
{
    TSoundChunkPlacer placer(kRate, kFrame);
    TFollowed followed;
    int64_t stop = -1;
    int64_t lost = 0;
    constexpr size_t kChunks = 600;
    for (size_t i = 0; i < kChunks; ++i) {
        if (device.LostAt && i == device.LostAt)
            lost = device.LostMs * kMs;
        const auto done = int64_t(50 * kMs + double(i + 1) * device.ChunkMs * kMs) + lost;
        const auto place = placer.Place(kChunk, done + device.ReaderLateMs(i) * kMs, kChunk, false);
        EXPECT_EQ(place.RecordedBytes, kChunk) << device.Fault << ", chunk " << i;
        if (stop >= 0 && place.Start < stop)
            followed.Monotonic = false;
        stop = place.Stop;
        const size_t stretch = place.Bytes > kChunk ? place.Bytes - kChunk : kChunk - place.Bytes;
        followed.MostStretch = std::max(followed.MostStretch, stretch);
        followed.StretchedChunks += stretch && i >= 20;
        followed.EndOffset = place.Stop - done;
        if (i >= kChunks - 400 && std::abs(followed.EndOffset) > std::abs(followed.WorstOffset))
            followed.WorstOffset = followed.EndOffset;
    }
    return followed;
}

int64_t OnTime(size_t)
{
    return 1;
}

// Late by 0 to 90 ms, in runs: a busy reader, with chunks now and then read at once.
int64_t Busy(size_t i)
{
    return i % 7 == 0 ? 0 : int64_t((i * 37) % 91);
}

// Late by 60 ms for five chunks every ten seconds, the last time 12 s before the end: long enough to be
// taken for sound the device lost.
int64_t StalledNowAndThen(size_t i)
{
    return i % 100 >= 20 && i % 100 < 25 ? 60 : 2;
}

TEST(SoundChunkPlacerTest, KeepsTheClocksTimeBetweenHoles)
{
    const size_t most = TSoundChunkPlacer::MostStretchBytes(kChunk, kFrame);
    ASSERT_GT(most, 0u);
    const TDevice devices[] = {
        // A slow device's lateness grows over the readings it is taken from: up to 9 ms more.
        {"a device on the clock's time is left alone", 100, OnTime, 2, 2},
        {"a device recording 0.3 % fast is shrunk to the clock's time", 99.7, OnTime, 12, 12},
        {"a device recording 0.3 % slow is stretched to the clock's time", 100.3, OnTime, 21, 21},
        {"a busy reader neither moves the sound nor leaves it late", 100, Busy, 12, 12},
        {"holes that were a stalled reader are closed again", 100, StalledNowAndThen, 62, 13},
        {"a busy reader of a fast device", 99.7, Busy, 12, 12},
    };
    for (const TDevice& device : devices) {
        const TFollowed followed = Follow(device);
        EXPECT_TRUE(followed.Monotonic) << device.Fault;
        EXPECT_LE(followed.MostStretch, most) << device.Fault;
        EXPECT_LE(std::abs(followed.WorstOffset), device.WorstMs * kMs) << device.Fault;
        EXPECT_LE(std::abs(followed.EndOffset), device.EndMs * kMs) << device.Fault;
    }
    EXPECT_EQ(Follow(devices[0]).StretchedChunks, 0u) << devices[0].Fault;
}

TEST(SoundChunkPlacerTest, AHoleTheDeviceLeftStaysAHole)
{
    const TDevice lost = {"the device lost 250 ms", 100, OnTime, 2, 2, 300, 250};
    const TFollowed followed = Follow(lost);
    EXPECT_EQ(followed.StretchedChunks, 0u) << "the sound after the hole was moved";
    EXPECT_LE(std::abs(followed.EndOffset), 2 * kMs);
}
