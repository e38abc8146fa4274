// Frames per second that the encoder component's session sustains: raw BGR24 frames, read into memory
// first, through TEncoderSession into a file, in the format the recorder selects by its code.
//   encoder_bench FORMAT WIDTH HEIGHT FRAMES_FILE OUTPUT_FILE
// Prints "fps <value>". The frames run at 30 a second, rows top down.
#include "pipeline/encoder/EncoderFormat.h"
#include "pipeline/encoder/EncoderSession.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

constexpr int64_t kFrameDuration = 10'000'000 / 30;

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: encoder_bench FORMAT WIDTH HEIGHT FRAMES_FILE OUTPUT_FILE\n");
        return 2;
    }
    const int code = std::atoi(argv[1]);
    const TVideoInput video{std::atoi(argv[2]), std::atoi(argv[3]), TPixelLayout::Rgb24, true, kFrameDuration};
    const TEncoderFormat* format = FindEncoderFormat(code);
    if (!format || !IsSupportedVideoInput(video)) {
        std::fprintf(stderr, "no such format or frame size\n");
        return 2;
    }
    std::ifstream in(argv[4], std::ios::binary);
    const std::vector<uint8_t> frames{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t frameBytes = size_t(DibRowBytes(video.Width, video.Layout)) * size_t(video.Height);
    const size_t count = frames.size() / frameBytes;
    if (count == 0) {
        std::fprintf(stderr, "no frames in %s\n", argv[4]);
        return 2;
    }
    try {
        TBenchFileOutput output(argv[5]);
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        TEncoderSession session(*format, video, {0, 0, 100, 0, BitRate(code, video.Width, video.Height)},
                                std::nullopt, output);
        for (size_t i = 0; i < count; ++i)
            session.WriteVideo(&frames[i * frameBytes], frameBytes, int64_t(i) * kFrameDuration,
                               int64_t(i + 1) * kFrameDuration);
        session.Finish();
        ::QueryPerformanceCounter(&end);
        std::printf("fps %.1f\n", double(count) / Seconds(start, end));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
