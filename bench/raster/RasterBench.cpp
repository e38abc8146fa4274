// Decoding time of the raster library's decoders on the bench's pictures (make_images.py): the packed
// strips of an LZW, a deflate and a PackBits TIFF and a Targa RLE file, each decoded into one buffer
// and checked against the pixels PIL decodes. For deflate, zlib alone on the same strips as well.
//   raster_bench FOLDER NAME...
// Prints one line per picture: "name ms megabytes" with the best time of several rounds.
#include "codecs/raster/LZ77Decoder.h"
#include "codecs/raster/LZWDecoders.h"
#include "codecs/raster/RLEDecoders.h"
#include "TiffBench.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

struct TStrip {
    std::size_t offset;
    std::size_t bytes;
    std::size_t rows;
};

struct TPicture {
    TBytes packed;
    TBytes raw;
    std::vector<TStrip> strips;
    std::size_t rowBytes;
};

TBytes ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("missing " + path);
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TPicture Load(const std::string& folder, const std::string& name)
{
    TPicture picture;
    picture.packed = ReadAll(folder + "/" + name + ".packed");
    picture.raw = ReadAll(folder + "/" + name + ".raw");
    std::ifstream list(folder + "/" + name + ".strips");
    std::size_t offset = 0, bytes = 0, rows = 0, totalRows = 0;
    while (list >> bytes >> rows) {
        picture.strips.push_back({offset, bytes, rows});
        offset += bytes;
        totalRows += rows;
    }
    picture.rowBytes = picture.raw.size() / totalRows;
    return picture;
}

double BestMilliseconds(const std::function<void()>& run)
{
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// Every strip through a fresh call of decode(source, size, target, target size).
using TStripDecoder = std::function<void(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t)>;

void Report(const char* label, const TPicture& picture, const TStripDecoder& decode)
{
    TBytes out(picture.raw.size());
    auto run = [&] {
        std::uint8_t* target = out.data();
        for (const TStrip& strip : picture.strips) {
            const std::size_t size = strip.rows * picture.rowBytes;
            decode(picture.packed.data() + strip.offset, strip.bytes, target, size);
            target += size;
        }
    };
    const double ms = BestMilliseconds(run);
    if (out != picture.raw)
        throw std::runtime_error(std::string(label) + ": decoded pixels differ from PIL's");
    std::printf("%s %.2f %.1f\n", label, ms, picture.raw.size() / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: raster_bench FOLDER NAME...\n");
        return 2;
    }
    try {
        const std::string folder = argv[1];
        for (int i = 2; i < argc; ++i) {
            const std::string name = argv[i];
            if (IsTiffBench(name)) {
                ReportTiffFile(folder, name);
                continue;
            }
            const TPicture picture = Load(folder, name);
            if (name == "lzw") {
                Report("lzw", picture, [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t length) {
                    TTIFFLZWDecoder decoder;
                    const void* source = in;
                    void* dest = out;
                    decoder.Decode(source, dest, std::int32_t(size), std::int32_t(length));
                });
            } else if (name == "deflate") {
                TLZ77Decoder decoder(Z_PARTIAL_FLUSH, true);
                decoder.DecodeInit();
                Report("deflate", picture, [&](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t length) {
                    const void* source = in;
                    void* dest = out;
                    decoder.Decode(source, dest, std::int32_t(size), std::int32_t(length));
                });
                decoder.DecodeEnd();
                Report("deflate-zlib", picture, [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t length) {
                    uLongf produced = uLongf(length);
                    uncompress(out, &produced, in, uLong(size));
                });
            } else if (name == "packbits") {
                Report("packbits", picture, [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t length) {
                    TPackbitsRLEDecoder decoder;
                    const void* source = in;
                    void* dest = out;
                    decoder.Decode(source, dest, std::int32_t(size), std::int32_t(length));
                });
            } else if (name == "targa") {
                Report("targa", picture, [](const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t length) {
                    TTargaRLEDecoder decoder(24);
                    const void* source = in;
                    void* dest = out;
                    decoder.Decode(source, dest, std::int32_t(size), std::int32_t(length / 3));
                });
            } else {
                throw std::runtime_error("unknown picture " + name);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "raster_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
