// Load time of a packed skin through the skin-file layer, against the floor of zlib alone on the same
// file in the same process: inflating its compressed block in one call into a buffer of the right
// size and copying each picture's BMP bytes out of it.
//   skin_bench FILE.skn [ROUNDS [SKIN.skn...]]
// "files" is the packed file to pictures' bytes, INI and every description; "+ bitmaps" also turns
// each picture into the toolkit's bitmap. Each SKIN.skn is then loaded through the skin container
// against the same floor on its own bytes, and against the DIB sections its pictures need (made,
// written and deleted alone). The phases run interleaved round by round, ROUNDS rounds
// (default 15); each figure is the median in milliseconds, with its spread after the tables and the
// machine's load before and after them.
#include "rtl/MemIniFile.h"
#include "rtl/MemoryStream.h"
#include "skin/files/PackedSkinFile.h"
#include "skin/files/SkinBitmaps.h"
#include "skin/files/SkinFileContents.h"
#include "skin/form/SkinData.h"
#include "skin/files/SkinEntryLists.h"
#include "skin/files/SkinWindowDescriptions.h"
#include "skin/files/StoredSkinImage.h"
#include "toolkit/graphics/Bitmap.h"
#include "common/BenchStats.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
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

// A round's calls of a phase fill at least this long, so that short phases are not at the clock's grain.
constexpr double kMinimumSeconds = 0.02;

double Median(const bench::TInterleavedBench& timing, const std::string& name)
{
    return bench::Summarize(timing.Milliseconds(name)).Median;
}

void PrintSpread(const bench::TInterleavedBench& timing, const std::string& name)
{
    std::printf("  %-30s %s\n", name.c_str(), bench::FormatSummary(bench::Summarize(timing.Milliseconds(name))).c_str());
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
// The step keeps what it needs; the caller keeps the packed bytes alive.
std::function<void()> FloorStep(const TBytes& packed, std::size_t& sink)
{
    const TSkinFileContents reference = LoadFiles(packed);
    std::int32_t compressedSize = 0;
    std::memcpy(&compressedSize, packed.data() + 4, 4);
    const TBytes expectedImage = BuildStoredSkinImage(reference.Image);
    const std::size_t imageSize = expectedImage.size();
    const std::vector<TSpan> spans = PictureSpans(expectedImage, reference);
    return [&packed, &sink, compressedSize, imageSize, spans] {
        TBytes image(imageSize);
        uLongf size = static_cast<uLongf>(image.size());
        if (uncompress(image.data(), &size, packed.data() + 8, static_cast<uLong>(compressedSize)) != Z_OK)
            throw std::runtime_error("zlib refused the block");
        std::vector<TBytes> pictures;
        for (const TSpan& span : spans)
            pictures.emplace_back(image.begin() + static_cast<std::ptrdiff_t>(span.at),
                                  image.begin() + static_cast<std::ptrdiff_t>(span.at + span.size));
        sink += pictures.size();
    };
}

int BitsPerPixel(TPixelFormat format)
{
    switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    default: return 32;
    }
}

// The form's pictures and the active ones; asking for each makes its bitmap.
std::vector<const TBitmap*> EveryPicture(const TskSkinData& data)
{
    std::vector<const TBitmap*> pictures{data.Picture(), data.InactivePicture(), data.Mask(), data.RollUpPicture(),
                                         data.RollUpMask()};
    for (int i = 0; i < data.ActivePictureCount(); ++i)
        pictures.push_back(data.ActivePicture(i));
    return pictures;
}

// What a container cannot avoid beyond the floor: one DIB section for each picture of the skin, of
// the picture's size and depth, each page of its pixels written once, all deleted at the end (under
// Wine each section is memory of its own, and its release flushes the TLB of the other cores).
std::function<void()> SectionsStep(const String& fileName, std::size_t& sink)
{
    TskSkinData data(nullptr);
    data.LoadFromCompressedFile(fileName);
    std::vector<BITMAPINFOHEADER> headers;
    auto add = [&headers](const TBitmap* bitmap) {
        if (!bitmap || bitmap->Width() == 0 || bitmap->Height() == 0)
            return;
        BITMAPINFOHEADER header{};
        header.biSize = sizeof(header);
        header.biWidth = bitmap->Width();
        header.biHeight = bitmap->Height();
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(BitsPerPixel(bitmap->PixelFormat()));
        headers.push_back(header);
    };
    for (const TBitmap* bitmap : EveryPicture(data))
        add(bitmap);
    return [headers, &sink] {
        std::vector<HBITMAP> sections;
        for (const BITMAPINFOHEADER& header : headers) {
            struct {
                BITMAPINFOHEADER header;
                RGBQUAD colors[256];
            } info{header, {}};
            void* bits = nullptr;
            HBITMAP section = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                                 nullptr, 0);
            if (!section)
                throw std::runtime_error("no DIB section");
            const std::size_t stride = ((static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
            auto* bytes = static_cast<volatile std::uint8_t*>(bits);
            for (std::size_t at = 0; at < stride * static_cast<std::size_t>(header.biHeight); at += 4096)
                bytes[at] = 1;
            sections.push_back(section);
        }
        sink += sections.size();
        for (HBITMAP section : sections)
            ::DeleteObject(section);
    };
}

// Each skin file loaded whole through the skin container (file, pictures as bitmaps, INI and every
// description), against the floor of zlib alone on the same file, interleaved.
void BenchContainerLoads(int argc, char** argv, int rounds, std::size_t& sink)
{
    std::vector<std::string> names;
    std::vector<TBytes> files;
    for (int i = 3; i < argc; ++i) {
        const std::string path = argv[i];
        names.push_back(path.substr(path.find_last_of("/\\") + 1));
        files.push_back(ReadFile(path));
    }
    bench::TInterleavedBench timing;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const String fileName = Utf8ToString(argv[3 + i]);
        timing.Add(names[i] + " floor", FloorStep(files[i], sink));
        timing.Add(names[i] + " sections", SectionsStep(fileName, sink));
        timing.Add(names[i] + " load", [fileName, &sink] {
            TskSkinData data(nullptr);
            data.LoadFromCompressedFile(fileName);
            // The container makes a picture's bitmap when first asked: the load counted here is the
            // whole one, every picture made, as the sections step makes them all.
            for (const TBitmap* bitmap : EveryPicture(data))
                sink += bitmap->Width();
        });
    }
    timing.Run(rounds, kMinimumSeconds);
    std::printf("%-24s %10s %10s %12s %12s %s\n", "container load", "ms", "floor ms", "sections ms",
                "/(fl.+sect.)", "/ floor (per-round IQR)");
    for (const std::string& name : names) {
        const double load = Median(timing, name + " load"), floor = Median(timing, name + " floor"),
                     sections = Median(timing, name + " sections");
        std::printf("%-24s %10.2f %10.2f %12.2f %12.2f ", name.c_str(), load, floor, sections, load / (floor + sections));
        bench::PrintRatio("", timing.Milliseconds(name + " load"), timing.Milliseconds(name + " floor"));
    }
    std::printf("median (spread) of %d interleaved rounds:\n", rounds);
    for (const std::string& name : names) {
        PrintSpread(timing, name + " load");
        PrintSpread(timing, name + " floor");
        PrintSpread(timing, name + " sections");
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
        bench::PrintMachineLoad();
        bench::TInterleavedBench timing;
        timing.Add("floor", FloorStep(packed, sink));
        timing.Add("files", [&] { sink += LoadFiles(packed).Controls.size(); });
        timing.Add("image", [&] { sink += LoadImage(packed).ActivePictures.size(); });
        timing.Add("descriptions", [&] {
            TSkinFileContents skin;
            skin.Image.IniText = reference.Image.IniText;
            ReadSkinIni(skin);
            sink += skin.Controls.size();
        });
        timing.Add("bitmaps", [&] {
            const TSkinFileContents skin = LoadFiles(packed);
            for (const TBmpBytes& bmp : skin.Image.Pictures)
                sink += LoadSkinBitmap(bmp)->Width();
            for (const TBmpBytes& bmp : skin.Image.ActivePictures)
                sink += LoadSkinBitmap(bmp)->Width();
        });
        timing.Run(rounds, kMinimumSeconds);
        const double floor = Median(timing, "floor");

        std::size_t pictureBytes = 0;
        for (const TSpan& span : spans)
            pictureBytes += span.size;
        std::printf("skin: %zu bytes packed, %zu bytes inflated, %zu pictures (%zu bytes), %zu controls, %zu objects\n",
                    packed.size(), expectedImage.size(), spans.size(), pictureBytes, reference.Controls.size(),
                    reference.Objects.size());
        std::printf("%-24s %10s %10s\n", "phase", "ms", "/ floor");
        const std::pair<const char*, const char*> phases[] = {{"floor (zlib + copies)", "floor"},
                                                              {"files", "files"},
                                                              {"  of which the image", "image"},
                                                              {"  of which INI + descr.", "descriptions"},
                                                              {"files + bitmaps", "bitmaps"}};
        for (const auto& [label, name] : phases)
            std::printf("%-24s %10.2f %10.2f\n", label, Median(timing, name), Median(timing, name) / floor);
        std::printf("median (spread) of %d interleaved rounds:\n", rounds);
        for (const auto& phase : phases)
            PrintSpread(timing, phase.second);
        BenchContainerLoads(argc, argv, rounds, sink);
        bench::PrintMachineLoad();
        return sink == 0 ? 2 : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skin_bench: %s\n", error.what());
        return 1;
    }
}
