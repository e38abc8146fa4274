#include "TestMedia.h"

#include "pipeline/encoder/EncoderError.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>
#include <numbers>

namespace {

struct TRgb {
    int R, G, B;
};

void PutPixel(uint8_t* at, TPixelLayout layout, TRgb colour)
{
    switch (layout) {
    case TPixelLayout::Rgb24:
    case TPixelLayout::Rgb32:
        at[0] = uint8_t(colour.B);
        at[1] = uint8_t(colour.G);
        at[2] = uint8_t(colour.R);
        break;
    case TPixelLayout::Rgb565: {
        const int word = (colour.R >> 3) << 11 | (colour.G >> 2) << 5 | colour.B >> 3;
        at[0] = uint8_t(word);
        at[1] = uint8_t(word >> 8);
        break;
    }
    case TPixelLayout::Rgb555: {
        const int word = (colour.R >> 3) << 10 | (colour.G >> 3) << 5 | colour.B >> 3;
        at[0] = uint8_t(word);
        at[1] = uint8_t(word >> 8);
        break;
    }
    }
}

}  // namespace

std::vector<uint8_t> MakeTwoColourFrame(const TVideoInput& input)
{
    const int rowBytes = DibRowBytes(input.Width, input.Layout);
    const int pixelBytes = input.Layout == TPixelLayout::Rgb24 ? 3 : input.Layout == TPixelLayout::Rgb32 ? 4 : 2;
    std::vector<uint8_t> frame(size_t(rowBytes) * size_t(input.Height));
    for (int y = 0; y < input.Height; ++y) {
        const int row = input.TopDown ? y : input.Height - 1 - y;  // y counts from the top of the picture
        const TRgb colour = y < input.Height / 2 ? TRgb{255, 0, 0} : TRgb{0, 0, 255};
        for (int x = 0; x < input.Width; ++x)
            PutPixel(&frame[size_t(row) * size_t(rowBytes) + size_t(x * pixelBytes)], input.Layout, colour);
    }
    return frame;
}

std::vector<uint8_t> MakeTone(int sampleRate, int channels, int sampleCount, int64_t firstSample)
{
    std::vector<uint8_t> pcm(size_t(sampleCount) * size_t(channels) * 2);
    for (int i = 0; i < sampleCount; ++i) {
        const double t = double(firstSample + i) / sampleRate;
        const auto value = int16_t(std::lround(8000 * std::sin(2 * std::numbers::pi * kToneHz * t)));
        for (int c = 0; c < channels; ++c) {
            const size_t at = (size_t(i) * size_t(channels) + size_t(c)) * 2;
            pcm[at] = uint8_t(value);
            pcm[at + 1] = uint8_t(uint16_t(value) >> 8);
        }
    }
    return pcm;
}

TFileOutput::TFileOutput(const std::filesystem::path& path)
    : m_file(path, std::ios::binary | std::ios::trunc)
{
    if (!m_file)
        RaiseEncoderError("cannot create " + path.string());
}

void TFileOutput::Write(uint64_t position, const uint8_t* data, size_t size)
{
    m_file.seekp(std::streamoff(position));
    m_file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    m_file.flush();
    if (!m_file)
        RaiseEncoderError("write failed");
}

int TestSourceToneHz()
{
    const char* hz = std::getenv("CV_TEST_TONE_HZ");
    return hz ? std::atoi(hz) : 0;
}

std::filesystem::path RecordingsFolder()
{
    const auto folder = std::filesystem::current_path() / "recordings";
    std::filesystem::create_directories(folder);
    return folder;
}

namespace {

void WritePictureChecks(std::ostream& json, const char* name, const std::vector<TPictureCheck>& checks)
{
    if (checks.empty())
        return;
    json << ", \"" << name << "\": [";
    for (size_t i = 0; i < checks.size(); ++i) {
        const TPictureCheck& c = checks[i];
        json << (i ? ", " : "") << "{\"what\": \"" << c.What << "\", \"box\": [" << c.X << ", " << c.Y << ", "
             << c.Width << ", " << c.Height << "], \"rgb\": [" << c.Rgb[0] << ", " << c.Rgb[1] << ", " << c.Rgb[2]
             << "], \"solid\": " << (c.Solid ? "true" : "false") << "}";
    }
    json << "]";
}

void WritePictureClock(std::ostream& json, const TPictureClock& clock, const char* name)
{
    if (!clock.Shown)
        return;
    json << std::fixed << std::setprecision(4) << ", \"" << name << "\": {\"box\": [" << clock.X << ", " << clock.Y
         << ", " << clock.Width << ", " << clock.Height << "], \"columns\": " << clock.Columns
         << ", \"rows\": " << clock.Rows << ", \"wall_minus_stream\": " << clock.WallMinusStream
         << ", \"shown_age\": " << clock.ShownAge << "}";
}

}  // namespace

void WriteExpectationNote(const std::filesystem::path& recording, const TExpectedRecording& expected)
{
    std::ostringstream json;
    json << "{\"container\": \"" << expected.Container << "\", \"video_codec\": \"" << expected.VideoCodec
         << "\", \"width\": " << expected.Width << ", \"height\": " << expected.Height
         << ", \"frames\": " << expected.Frames << ", \"seconds\": " << expected.Seconds
         << ", \"top_rgb\": [255, 0, 0], \"bottom_rgb\": [0, 0, 255], \"audio_codec\": "
         << (expected.AudioCodec ? "\"" + std::string(expected.AudioCodec) + "\"" : "null")
         << ", \"sample_rate\": " << kToneSampleRate << ", \"channels\": 2, \"tone_hz\": " << expected.ToneHz
         << ", \"sound_may_be_missing\": " << (expected.SoundMayBeMissing ? "true" : "false")
         << ", \"sound_to_the_end\": " << (expected.SoundToTheEnd ? "true" : "false");
    if (expected.SecondsTolerance > 0)
        json << ", \"seconds_tolerance\": " << expected.SecondsTolerance;
    if (expected.FramesPerSecond > 0)
        json << ", \"frames_per_second\": " << expected.FramesPerSecond;
    if (expected.WallSeconds > 0)
        json << ", \"wall_seconds\": " << expected.WallSeconds;
    if (expected.WallSecondsTolerance > 0)
        json << ", \"wall_seconds_tolerance\": " << expected.WallSecondsTolerance;
    if (expected.OffsetLimit > 0)
        json << ", \"offset_limit\": " << expected.OffsetLimit;
    if (expected.DroppedFrames >= 0)
        json << ", \"dropped_frames\": " << expected.DroppedFrames;
    WritePictureChecks(json, "middle_picture", expected.MiddlePicture);
    WritePictureChecks(json, "first_picture", expected.FirstPicture);
    WritePictureClock(json, expected.PictureClock, "picture_clock");
    WritePictureClock(json, expected.ProgramClock, "program_clock");
    if (expected.ProgramClock.Shown)
        json << ", \"stop_click\": [" << expected.StopClickSent << ", " << expected.StopClickTaken << "]";
    json << "}\n";
    std::ofstream(recording.string() + ".expect.json") << json.str();
    if (!std::filesystem::exists(recording.string() + ".expect.json"))
        RaiseEncoderError("cannot write the note for " + recording.string());
}
