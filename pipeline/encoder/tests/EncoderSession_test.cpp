// Writes a recording of every output format (and of the input variants that matter) and leaves each
// with a note of what it must hold; probe_recordings.py then reads them back with ffprobe.
#include "pipeline/encoder/EncoderError.h"
#include "pipeline/encoder/EncoderSession.h"
#include "pipeline/encoder/VideoEncoder.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::literals;

namespace {

constexpr int64_t kMs = 10'000;  // 100-ns units in a millisecond
constexpr int kSampleRate = kToneSampleRate;

struct TRecordingCase {
    const char* File;
    int FormatCode;
    TPixelLayout Layout;
    bool TopDown;
    int OutputWidth, OutputHeight;  // 0: the source's size
    int BitRate;
    bool Audio;
    std::vector<int> FrameTimesMs;  // each frame lasts 100 ms
    // what the file must hold
    std::string_view Magic;
    size_t MagicOffset;
    const char* Container;  // ffprobe's format_name
    const char* VideoCodec;
    const char* AudioCodec;
    int Frames;
    double Seconds;
    int InputWidth = 320, InputHeight = 240;
};

std::vector<int> TwoSecondsAt10(int firstMs = 0)
{
    std::vector<int> times;
    for (int i = 0; i < 20; ++i)
        if (i * 100 >= firstMs)
            times.push_back(i * 100);
    return times;
}

constexpr auto Rgb24 = TPixelLayout::Rgb24;
const char* const kMov = "mov,mp4,m4a,3gp,3g2,mj2";

const TRecordingCase kCases[] = {
    // every format, as the recorder sets it up for a 320 x 240 capture
    {"format-1.mpg", 1, Rgb24, false, 320, 240, 2048000, true, TwoSecondsAt10(),
     "\x00\x00\x01\xba"sv, 0, "mpeg", "mpeg1video", "mp2", 60, 2.0},
    {"format-2.mp2", 2, Rgb24, false, 320, 240, 4096000, true, TwoSecondsAt10(),
     "\x00\x00\x01\xba"sv, 0, "mpeg", "mpeg2video", "mp2", 60, 2.0},
    {"format-8.mp4", 8, Rgb24, false, 320, 240, 5120000, true, TwoSecondsAt10(),
     "ftyp"sv, 4, kMov, "mpeg4", "aac", 20, 2.0},
    {"format-13.avi", 13, Rgb24, false, 320, 240, 5120000, true, TwoSecondsAt10(),
     "RIFF"sv, 0, "avi", "mpeg4", "mp2", 20, 2.0},
    {"format-9.3gp", 9, Rgb24, false, 320, 240, 5120000, true, TwoSecondsAt10(),
     "ftyp3gp"sv, 4, kMov, "mpeg4", "aac", 20, 2.0},
    {"format-16.flv", 16, Rgb24, false, 320, 240, 4096000, true, TwoSecondsAt10(),
     "FLV"sv, 0, "flv", "flv1", "aac", 20, 2.0},
    // the other pixel layouts a capture source or converter may offer, and top-down rows
    {"rgb32-topdown.mp4", 8, TPixelLayout::Rgb32, true, 0, 0, 5120000, false, TwoSecondsAt10(),
     "ftyp"sv, 4, kMov, "mpeg4", nullptr, 20, 2.0},
    {"rgb565.avi", 13, TPixelLayout::Rgb565, false, 0, 0, 5120000, false, TwoSecondsAt10(),
     "RIFF"sv, 0, "avi", "mpeg4", nullptr, 20, 2.0},
    {"rgb555.flv", 16, TPixelLayout::Rgb555, false, 0, 0, 4096000, false, TwoSecondsAt10(),
     "FLV"sv, 0, "flv", "flv1", nullptr, 20, 2.0},
    // a small capture gets bit rate 0 from the recorder: constant quality; and a size other than the source's
    {"scaled-quality.mpg", 1, Rgb24, false, 160, 120, 0, true, TwoSecondsAt10(),
     "\x00\x00\x01\xba"sv, 0, "mpeg", "mpeg1video", "mp2", 60, 2.0},
    // a gap in the time stamps is filled by repeating the last frame
    {"gap.mp4", 8, Rgb24, false, 0, 0, 5120000, false, {0, 100, 500},
     "ftyp"sv, 4, kMov, "mpeg4", nullptr, 6, 0.6},
    // the first picture comes 0.4 s into the recording (a grab held up while a loaded machine starts the
    // graph), the sound from its start: the slots before it show it, so the picture lasts as the sound does
    {"late-first.mpg", 1, Rgb24, false, 320, 240, 2048000, true, TwoSecondsAt10(400),
     "\x00\x00\x01\xba"sv, 0, "mpeg", "mpeg1video", "mp2", 60, 2.0},
    {"late-first.mp4", 8, Rgb24, false, 320, 240, 5120000, true, TwoSecondsAt10(400),
     "ftyp"sv, 4, kMov, "mpeg4", "aac", 20, 2.0},
    // a capture cut to multiples of 8 only (a conversation window's video area), not of 16
    {"size-312x232.mpg", 1, Rgb24, false, 312, 232, 2048000, true, TwoSecondsAt10(),
     "\x00\x00\x01\xba"sv, 0, "mpeg", "mpeg1video", "mp2", 60, 2.0, 312, 232},
    {"size-312x232.flv", 16, Rgb24, false, 312, 232, 4096000, true, TwoSecondsAt10(),
     "FLV"sv, 0, "flv", "flv1", "aac", 20, 2.0, 312, 232},
};

std::string ReadStart(const std::filesystem::path& file, size_t count)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), std::streamsize(count));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

class RecordingTest : public ::testing::TestWithParam<TRecordingCase> {};

TEST_P(RecordingTest, WritesAFileOfTheFormat)
{
    const TRecordingCase& c = GetParam();
    const TEncoderFormat* format = FindEncoderFormat(c.FormatCode);
    ASSERT_NE(format, nullptr);
    const TVideoInput video{c.InputWidth, c.InputHeight, c.Layout, c.TopDown, 100 * kMs};
    const TVideoSettings settings{c.OutputWidth, c.OutputHeight, 100, 0, c.BitRate};
    std::optional<TAudioInput> audio;
    if (c.Audio)
        audio = TAudioInput{kSampleRate, 2, 16, false};
    const auto path = RecordingsFolder() / c.File;
    {
        TFileOutput output(path);
        TEncoderSession session(*format, video, settings, audio, output);
        const auto frame = MakeTwoColourFrame(video);
        constexpr int kSamplesPer100Ms = kSampleRate / 10;
        int64_t samples = 0;
        for (const int ms : c.FrameTimesMs) {
            session.WriteVideo(frame.data(), frame.size(), ms * kMs, (ms + 100) * kMs);
            // the sound runs on steadily, 100 ms of it for each 100 ms of picture time
            while (c.Audio && samples < int64_t(ms + 100) * kSampleRate / 1000) {
                const auto tone = MakeTone(kSampleRate, 2, kSamplesPer100Ms, samples);
                session.WriteAudio(tone.data(), tone.size(), samples * 10'000'000 / kSampleRate);
                samples += kSamplesPer100Ms;
            }
        }
        session.Finish();
        EXPECT_TRUE(session.Finished());
    }
    EXPECT_EQ(ReadStart(path, c.MagicOffset + c.Magic.size()).substr(c.MagicOffset), c.Magic);
    WriteExpectationNote(path, {c.Container, c.VideoCodec, c.AudioCodec, c.OutputWidth ? c.OutputWidth : video.Width,
                                c.OutputHeight ? c.OutputHeight : video.Height, c.Frames, c.Seconds,
                                c.Audio ? kToneHz : 0});
}

INSTANTIATE_TEST_SUITE_P(Formats, RecordingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.File;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

class TFailingOutput : public TEncoderOutput {
public:
    void Write(uint64_t, const uint8_t*, size_t) override { throw EWriteError(L"disk full"); }
};

class TMemoryOutput : public TEncoderOutput {
public:
    void Write(uint64_t position, const uint8_t* data, size_t size) override
    {
        if (m_bytes.size() < position + size)
            m_bytes.resize(position + size);
        std::copy(data, data + size, m_bytes.begin() + std::ptrdiff_t(position));
    }
    size_t Size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};

const TVideoInput kSmallVideo{64, 48, Rgb24, false, 100 * kMs};

// The AMF number named `key` in an FLV file's onMetaData, or -1.
double FlvMetaNumber(const std::vector<char>& file, std::string_view key)
{
    std::string pattern = {char(key.size() >> 8), char(key.size())};
    pattern += key;
    pattern += '\0';
    const auto found = std::search(file.begin(), file.end(), pattern.begin(), pattern.end());
    if (file.end() - found < std::ptrdiff_t(pattern.size() + 8))
        return -1;
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i)
        bits = bits << 8 | uint8_t(found[std::ptrdiff_t(pattern.size() + i)]);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The bytes of an FLV file's video tags (type 9), headers of the tags' data included.
uint64_t FlvVideoBytes(const std::vector<char>& file)
{
    uint64_t bytes = 0;
    for (size_t at = 9 + 4; at + 11 <= file.size();) {
        const size_t size = size_t(uint8_t(file[at + 1])) << 16 | size_t(uint8_t(file[at + 2])) << 8 | uint8_t(file[at + 3]);
        if (file[at] == 9)
            bytes += size - 1;  // less the byte that names the codec and frame type
        at += 11 + size + 4;
    }
    return bytes;
}

TEST(EncoderSessionTest, FlvDeclaresTheVideoDataRateItsStreamHas)
{
    const TVideoInput video{320, 240, Rgb24, false, 100 * kMs};
    const TVideoSettings settings{0, 0, 100, 0, 4'096'000};  // far more than two colours need
    const auto path = RecordingsFolder() / "datarate.flv";
    {
        TFileOutput output(path);
        TEncoderSession session(*FindEncoderFormat(16), video, settings, std::nullopt, output);
        const auto frame = MakeTwoColourFrame(video);
        for (int i = 0; i < 30; ++i)
            session.WriteVideo(frame.data(), frame.size(), i * 100 * kMs, (i + 1) * 100 * kMs);
        session.Finish();
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const double seconds = FlvMetaNumber(file, "duration");
    ASSERT_NEAR(seconds, 3.0, 0.11);
    const double stated = FlvMetaNumber(file, "videodatarate");
    const double actual = double(FlvVideoBytes(file)) * 8 / seconds / 1024;
    EXPECT_LT(stated, 4000 / 2) << "not the requested rate";
    EXPECT_NEAR(stated, actual, actual * 0.05);
}

TEST(EncoderSessionTest, OutputFailureReachesTheCallerWithItsOwnType)
{
    TFailingOutput output;
    const auto frame = MakeTwoColourFrame(kSmallVideo);
    EXPECT_THROW(
        {
            TEncoderSession session(*FindEncoderFormat(13), kSmallVideo, {}, std::nullopt, output);
            for (int i = 0; i < 5; ++i)
                session.WriteVideo(frame.data(), frame.size(), i * 100 * kMs, (i + 1) * 100 * kMs);
            session.Finish();
        },
        EWriteError);
}

// A frame of noise of its own: a picture that differs from every other costs a packet of its size, a
// repeated one next to nothing.
std::vector<uint8_t> MakeNoiseFrame(const TVideoInput& input, uint32_t seed)
{
    std::vector<uint8_t> frame(size_t(DibRowBytes(input.Width, input.Layout)) * size_t(input.Height));
    for (uint8_t& byte : frame)
        byte = uint8_t((seed = seed * 1664525 + 1013904223) >> 24);
    return frame;
}

// The caller converts a frame while the encoder's thread still encodes the one before: each picture must
// still reach the encoder at its own time, and a repeated one (over a gap, or to the last frame's end) must
// be the frame before, not the one being converted.
TEST(EncoderSessionTest, PicturesKeepTheirOrderAndTimes)
{
    const TVideoInput video{320, 240, Rgb24, false, 100 * kMs};
    // 10 frames a second; 220 ms falls into the slot of 200 ms and is left out; 300 ms stands in the gap up
    // to 600 ms; the last frame lasts two slots.
    const std::pair<int, int> sent[] = {{0, 100}, {100, 200}, {200, 300}, {220, 320}, {300, 400}, {600, 700}, {700, 900}};
    const bool fresh[] = {true, true, true, true, false, false, true, true, false};  // by slot
    std::vector<std::pair<int64_t, int>> packets;  // time in slots, size
    const TPacketHandler keep = [&](AVPacket& packet) { packets.emplace_back(packet.pts, packet.size); };
    {
        TVideoEncoder encoder(*FindEncoderFormat(8), video, {}, false);
        uint32_t seed = 1;
        for (const auto& [startMs, stopMs] : sent) {
            const auto frame = MakeNoiseFrame(video, seed++);
            encoder.Encode(frame.data(), frame.size(), startMs * kMs, stopMs * kMs, keep);
        }
        encoder.Finish(keep);
    }
    ASSERT_EQ(packets.size(), std::size(fresh));
    const int frameBytes = int(MakeNoiseFrame(video, 0).size());
    for (size_t slot = 0; slot < packets.size(); ++slot) {
        EXPECT_EQ(packets[slot].first, int64_t(slot));
        if (fresh[slot])
            EXPECT_GT(packets[slot].second, frameBytes / 20) << "slot " << slot << ": not a new picture";
        else
            EXPECT_LT(packets[slot].second, frameBytes / 200) << "slot " << slot << ": not the picture before";
    }
}

// Fails every write from the `failing`-th byte of the file on.
class TFillingOutput : public TEncoderOutput {
public:
    explicit TFillingOutput(uint64_t failing) : m_failing(failing) {}
    void Write(uint64_t position, const uint8_t*, size_t size) override
    {
        if (position + size > m_failing)
            throw EWriteError(L"disk full");
    }

private:
    uint64_t m_failing;
};

// The write fails on the encoder's thread, after WriteVideo handed the frame over: the caller learns of it,
// with the failure's own type, from a later frame (the filter turns it into the source's HRESULT), and the
// finish fails too.
TEST(EncoderSessionTest, FailureOnTheEncodersThreadReachesTheCaller)
{
    const TVideoInput video{320, 240, Rgb24, false, 100 * kMs};
    TFillingOutput output(256 * 1024);
    TEncoderSession session(*FindEncoderFormat(13), video, {}, std::nullopt, output);
    int written = 0;
    try {
        for (; written < 30; ++written) {
            const auto frame = MakeNoiseFrame(video, uint32_t(written + 1));
            session.WriteVideo(frame.data(), frame.size(), written * 100 * kMs, (written + 1) * 100 * kMs);
        }
    } catch (const EWriteError&) {
    }
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 30) << "a failed write was not reported while the recording ran";
    EXPECT_ANY_THROW(session.Finish()) << "the file is not whole";
    EXPECT_TRUE(session.Finished());
}

TEST(EncoderSessionTest, ShortVideoSampleIsRefusedAndTheSessionGoesOn)
{
    TMemoryOutput output;
    TEncoderSession session(*FindEncoderFormat(8), kSmallVideo, {}, std::nullopt, output);
    const auto frame = MakeTwoColourFrame(kSmallVideo);
    EXPECT_THROW(session.WriteVideo(frame.data(), frame.size() - 1, 0, 100 * kMs), EEncoderError);
    session.WriteVideo(frame.data(), frame.size(), 0, 100 * kMs);
    session.Finish();
    EXPECT_GT(output.Size(), frame.size() / 100);
}

TEST(EncoderSessionTest, WritesAfterFinishAreIgnored)
{
    TMemoryOutput output;
    TEncoderSession session(*FindEncoderFormat(16), kSmallVideo, {}, TAudioInput{8000, 1, 8, false}, output);
    const auto frame = MakeTwoColourFrame(kSmallVideo);
    session.WriteVideo(frame.data(), frame.size(), 0, 100 * kMs);
    session.Finish();
    const size_t size = output.Size();
    session.WriteVideo(frame.data(), frame.size(), 100 * kMs, 200 * kMs);
    const uint8_t silence[100] = {128};
    session.WriteAudio(silence, sizeof(silence), 0);
    session.Finish();
    EXPECT_EQ(output.Size(), size);
}

struct TBadSetup {
    const char* Fault;
    TVideoInput Video;
    std::optional<TAudioInput> Audio;
};

TEST(EncoderSessionTest, UnusableInputFormatsAreRefused)
{
    const TBadSetup setups[] = {
        {"frame below the smallest size", {8, 8, Rgb24, false, 0}, std::nullopt},
        {"24-bit sound", kSmallVideo, TAudioInput{44100, 2, 24, false}},
        {"no sound channels", kSmallVideo, TAudioInput{44100, 0, 16, false}},
        {"64-bit float sound", kSmallVideo, TAudioInput{44100, 2, 64, true}},
        {"no sample rate", kSmallVideo, TAudioInput{0, 2, 16, false}},
    };
    for (const auto& setup : setups) {
        TMemoryOutput output;
        EXPECT_THROW(TEncoderSession(*FindEncoderFormat(8), setup.Video, {}, setup.Audio, output), EEncoderError)
            << setup.Fault;
    }
}

TEST(EncoderSessionTest, EveryFormatFinishesWhenAStreamGotNothing)
{
    // A sound input that delivers nothing, and a recording stopped before its first frame.
    const auto frame = MakeTwoColourFrame(kSmallVideo);
    for (const int code : {1, 2, 8, 9, 13, 16}) {
        for (const bool withFrames : {true, false}) {
            TMemoryOutput output;
            TEncoderSession session(*FindEncoderFormat(code), kSmallVideo, {}, TAudioInput{44100, 2, 16, false},
                                    output);
            for (int i = 0; withFrames && i < 3; ++i)
                session.WriteVideo(frame.data(), frame.size(), i * 100 * kMs, (i + 1) * 100 * kMs);
            EXPECT_NO_THROW(session.Finish()) << code << (withFrames ? " without sound" : " without anything");
            if (withFrames) {  // an MPEG program stream without any frame is an empty file
                EXPECT_GT(output.Size(), 0u) << code;
            }
        }
    }
}

TEST(EncoderFormatTest, OnlyTheRecorderFormatCodesNameFormats)
{
    for (const int code : {1, 2, 8, 9, 13, 16})
        EXPECT_NE(FindEncoderFormat(code), nullptr) << code;
    for (const int code : {-1, 0, 3, 10, 17})
        EXPECT_EQ(FindEncoderFormat(code), nullptr) << code;
}

}  // namespace
