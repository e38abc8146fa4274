// Frames per second that the encoder component's session sustains: raw BGR24 frames, read into memory
// first and written three times over (a six-second recording at 30 frames a second), through
// TEncoderSession into a file, in each format the recorder selects by its code, one format after the
// other in one process (Wine's start-up is paid once). The video encoder is opened first (its threads
// started), as the encoder filter does when the recorder's graph is connected, before the click; the time
// runs from the session's start (the container and its header, at the graph's pause) to its finish. How
// long the opening ahead took is printed apart.
//   encoder_bench WIDTH HEIGHT FRAMES_FILE OUTPUT_PREFIX CODE...
// Prints "cores <count>", the cores FFmpeg finds here (our encoder runs that many slice threads, the
// command line's one more), then "fps <code> <value>" and "open <code> <ms>" (the opening ahead) for each format. Rows top
// down.
#include "pipeline/encoder/EncoderFormat.h"
#include "pipeline/encoder/EncoderSession.h"

#include <windows.h>

extern "C" {
#include <libavutil/cpu.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int64_t kFrameDuration = 10'000'000 / 30;
constexpr int kPasses = 3;  // over the frames read

class TBenchFileOutput : public TEncoderOutput {
public:
    explicit TBenchFileOutput(const char* path) : m_file(path, std::ios::binary | std::ios::trunc) {}
    void Write(uint64_t position, const uint8_t* data, size_t size) override
    {
        m_file.seekp(std::streamoff(position));
        m_file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        if (!m_file)
            throw std::runtime_error("write failed");
    }

private:
    std::ofstream m_file;
};

// The recorder's bit rate: the format's base times the frame's size in 320 x 240 units.
int BitRate(int code, int width, int height)
{
    const int base = code == 1 ? 2048000 : code >= 8 && code <= 13 ? 5120000 : 4096000;
    return base * int(std::lround(width * height / 76800.0));
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

struct TRunTimes {
    double FramesPerSecond;
    double OpenMs;
};

TRunTimes TimeRun(const TEncoderFormat& format, int code, const TVideoInput& video, const std::vector<uint8_t>& frames,
                  size_t frameBytes, const std::string& outputFile)
{
    const size_t count = frames.size() / frameBytes;
    TBenchFileOutput output(outputFile.c_str());
    LARGE_INTEGER opening, start, end;
    ::QueryPerformanceCounter(&opening);
    auto encoder = OpenVideoEncoder(format, video, {0, 0, 100, 0, BitRate(code, video.Width, video.Height)});
    ::QueryPerformanceCounter(&start);
    TEncoderSession session(format, std::move(encoder), std::nullopt, output);
    for (size_t i = 0; i < count * kPasses; ++i)
        session.WriteVideo(&frames[(i % count) * frameBytes], frameBytes, int64_t(i) * kFrameDuration,
                           int64_t(i + 1) * kFrameDuration);
    session.Finish();
    ::QueryPerformanceCounter(&end);
    return {double(count * kPasses) / Seconds(start, end), Seconds(opening, start) * 1000};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: encoder_bench WIDTH HEIGHT FRAMES_FILE OUTPUT_PREFIX CODE...\n");
        return 2;
    }
    const TVideoInput video{std::atoi(argv[1]), std::atoi(argv[2]), TPixelLayout::Rgb24, true, kFrameDuration};
    if (!IsSupportedVideoInput(video)) {
        std::fprintf(stderr, "unusable frame size\n");
        return 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    const std::vector<uint8_t> frames{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t frameBytes = size_t(DibRowBytes(video.Width, video.Layout)) * size_t(video.Height);
    if (frames.size() < frameBytes) {
        std::fprintf(stderr, "no frames in %s\n", argv[3]);
        return 2;
    }
    std::printf("cores %d\n", av_cpu_count());
    for (int arg = 5; arg < argc; ++arg) {
        const int code = std::atoi(argv[arg]);
        const TEncoderFormat* format = FindEncoderFormat(code);
        if (!format) {
            std::fprintf(stderr, "no format %d\n", code);
            return 2;
        }
        try {
            const TRunTimes times =
                TimeRun(*format, code, video, frames, frameBytes, std::string(argv[4]) + "-" + std::to_string(code));
            std::printf("fps %d %.1f\nopen %d %.1f\n", code, times.FramesPerSecond, code, times.OpenMs);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "format %d: %s\n", code, error.what());
            std::printf("fps %d -\n", code);
        }
        std::fflush(stdout);
    }
    return 0;
}
