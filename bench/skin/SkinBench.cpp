// Load time of a packed skin through the skin-file layer, against the floor of zlib alone on the same
// file in the same process: inflating its compressed block in one call into a buffer of the right
// size and copying each picture's BMP bytes out of it.
//   skin_bench FILE.skn [ROUNDS [SKIN.skn...]]
// "files" is the packed file to pictures' bytes, INI and every description; "+ bitmaps" also turns
// each picture into the toolkit's bitmap. Each SKIN.skn is then loaded through the skin container
// against the same floor on its own bytes. Each is the best of ROUNDS (default 15) in milliseconds.
#include "rtl/MemIniFile.h"
#include "rtl/MemoryStream.h"
#include "skin/files/PackedSkinFile.h"
#include "skin/files/SkinBitmaps.h"
#include "skin/files/SkinFileContents.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinEntryLists.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "skin/files/StoredSkinImage.h"
#include "toolkit/Bitmap.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

namespace {

TBytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

double BestMilliseconds(int rounds, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

TStoredSkinImage LoadImage(const TBytes& packed)
{
    TMemoryStream file;
    file.WriteBuffer(packed.data(), static_cast<std::int64_t>(packed.size()));
    file.SetPosition(0);
    TMemoryStream compressed;
    ReadPackedSkin(file, compressed);
    return InflateStoredSkinImage(compressed).value();
}

TSkinFileContents LoadFiles(const TBytes& packed)
{
    return ReadPackedSkinContents(packed).value();
}

// Where each BMP lies in the inflated image, found once outside the timing.
struct TSpan {
    std::size_t at;
    std::size_t size;
};

std::vector<TSpan> PictureSpans(const TBytes& image, const TSkinFileContents& skin)
{
    std::vector<TSpan> spans;
    std::size_t at = 4;
    for (TSkinPictureSlot slot : PictureSequence(skin.Image.Version)) {
        ++at;
        const std::size_t size = skin.Image.PictureAt(slot).size();
        if (size)
            spans.push_back({at, size});
        at += size;
    }
    at += 4;
    for (const TBmpBytes& bmp : skin.Image.ActivePictures) {
        spans.push_back({at, bmp.size()});
        at += bmp.size();
    }
    if (at > image.size())
        throw std::runtime_error("picture spans past the image");
    return spans;
}

// zlib alone: the packed file's block inflated in one call, each picture's BMP bytes copied out.
double FloorMilliseconds(const TBytes& packed, int rounds, std::size_t& sink)
{
    const TSkinFileContents reference = LoadFiles(packed);
    std::int32_t compressedSize = 0;
    std::memcpy(&compressedSize, packed.data() + 4, 4);
    const TBytes expectedImage = BuildStoredSkinImage(reference.Image);
    const std::vector<TSpan> spans = PictureSpans(expectedImage, reference);
    return BestMilliseconds(rounds, [&] {
        TBytes image(expectedImage.size());
        uLongf size = static_cast<uLongf>(image.size());
        if (uncompress(image.data(), &size, packed.data() + 8, static_cast<uLong>(compressedSize)) != Z_OK)
            throw std::runtime_error("zlib refused the block");
        std::vector<TBytes> pictures;
        for (const TSpan& span : spans)
            pictures.emplace_back(image.begin() + static_cast<std::ptrdiff_t>(span.at),
                                  image.begin() + static_cast<std::ptrdiff_t>(span.at + span.size));
        sink += pictures.size();
    });
}

// Each skin file loaded whole through the skin container (file, pictures as bitmaps, INI and every
// description), against the floor of zlib alone on the same file.
void BenchContainerLoads(int argc, char** argv, int rounds, std::size_t& sink)
{
    std::printf("%-24s %10s %10s %10s\n", "container load", "ms", "floor ms", "/ floor");
    for (int i = 3; i < argc; ++i) {
        const std::string path = argv[i];
        const double floor = FloorMilliseconds(ReadFile(path), rounds, sink);
        const String fileName = Utf8ToString(path);
        const double load = BestMilliseconds(rounds, [&] {
            TskSkinData data(nullptr);
            data.LoadFromCompressedFile(fileName);
            sink += data.ActivePictureCount();
        });
        const std::string name = path.substr(path.find_last_of("/\\") + 1);
        std::printf("%-24s %10.2f %10.2f %10.2f\n", name.c_str(), load, floor, load / floor);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc < 2)
            throw std::runtime_error("usage: skin_bench FILE.skn [ROUNDS]");
        const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
        const TBytes packed = ReadFile(argv[1]);
        const TSkinFileContents reference = LoadFiles(packed);
        const TBytes expectedImage = BuildStoredSkinImage(reference.Image);
        const std::vector<TSpan> spans = PictureSpans(expectedImage, reference);

        std::size_t sink = 0;
        const double floor = FloorMilliseconds(packed, rounds, sink);
        const double files = BestMilliseconds(rounds, [&] { sink += LoadFiles(packed).Controls.size(); });
        const double image = BestMilliseconds(rounds, [&] { sink += LoadImage(packed).ActivePictures.size(); });
        const double descriptions = BestMilliseconds(rounds, [&] {
            TSkinFileContents skin;
            skin.Image.IniText = reference.Image.IniText;
            ReadSkinIni(skin);
            sink += skin.Controls.size();
        });
        const double withBitmaps = BestMilliseconds(rounds, [&] {
            const TSkinFileContents skin = LoadFiles(packed);
            for (const TBmpBytes& bmp : skin.Image.Pictures)
                sink += LoadSkinBitmap(bmp)->Width();
            for (const TBmpBytes& bmp : skin.Image.ActivePictures)
                sink += LoadSkinBitmap(bmp)->Width();
        });

        std::size_t pictureBytes = 0;
        for (const TSpan& span : spans)
            pictureBytes += span.size;
        std::printf("skin: %zu bytes packed, %zu bytes inflated, %zu pictures (%zu bytes), %zu controls, %zu objects\n",
                    packed.size(), expectedImage.size(), spans.size(), pictureBytes, reference.Controls.size(),
                    reference.Objects.size());
        std::printf("%-24s %10s %10s\n", "phase", "ms", "/ floor");
        std::printf("%-24s %10.2f %10.2f\n", "floor (zlib + copies)", floor, 1.0);
        std::printf("%-24s %10.2f %10.2f\n", "files", files, files / floor);
        std::printf("%-24s %10.2f %10.2f\n", "  of which the image", image, image / floor);
        std::printf("%-24s %10.2f %10.2f\n", "  of which INI + descr.", descriptions, descriptions / floor);
        std::printf("%-24s %10.2f %10.2f\n", "files + bitmaps", withBitmaps, withBitmaps / floor);
        BenchContainerLoads(argc, argv, rounds, sink);
        return sink == 0 ? 2 : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skin_bench: %s\n", error.what());
        return 1;
    }
}
