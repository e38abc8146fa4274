// Decode and encode time of the codec's core for a set of PNG files, against Wine's own PNG codec
// through WIC in the same process, and against zlib alone on the same compressed image data (the
// floor: inflating the file's IDAT data, deflating those filtered rows at the codec's level).
//   png_bench NAME FILE... [NAME FILE...]...   (a NAME is any argument not ending in ".png")
// Each name is a set whose files are timed together. Ours, WIC and zlib run interleaved round by
// round; prints the machine's load, then one line per set and phase with the median milliseconds of
// ours, WIC and zlib and the ratios of the medians ours / floor and ours / WIC, then each figure's
// spread. Decoding also times what a decoder cannot avoid beyond inflating: fresh memory for the
// pixel store, each page of it touched once (on a virtual machine under Wine a fault of a new page
// can cost tens of microseconds); its column is beside the table's. Then the programs' pictures: the
// same files decoded into DIB sections (TDibPngContainer, as TPngPicture and the skin's images keep
// them; once as the programs have them, with the sections' pool, once emptying the pool before each
// picture, a fresh section each time), against what they cannot avoid beyond the floor: each
// picture's memory context and DIB section made, each page written once, deleted.
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkRegistries.h"
#include "codecs/png/DibPixelMemory.h"
#include "codecs/png/PngGdi.h"
#include "codecs/png/PngBytes.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngStream.h"
#include "common/BenchStats.h"

#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;
using TBytes = std::vector<uint8_t>;

namespace {

void Check(HRESULT hr, const char* what)
{
    if (FAILED(hr))
        throw std::runtime_error(std::string(what) + " failed: 0x" + std::to_string(static_cast<unsigned long>(hr)));
}

TBytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The payloads of the file's IDAT chunks, joined: one zlib stream.
TBytes IdatData(const TBytes& file)
{
    TBytes data;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = ReadBigEndian32(&file[at]);
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
            data.insert(data.end(), file.begin() + long(at + 8), file.begin() + long(at + 8 + length));
        at += 12 + size_t{length};
    }
    return data;
}

TBytes Inflate(const TBytes& data)
{
    TBytes out(data.size() * 4 + 4096);
    z_stream zlib{};
    inflateInit(&zlib);
    zlib.next_in = const_cast<Bytef*>(data.data());
    zlib.avail_in = uInt(data.size());
    size_t produced = 0;
    for (;;) {
        if (produced == out.size())
            out.resize(out.size() * 2);
        zlib.next_out = out.data() + produced;
        zlib.avail_out = uInt(out.size() - produced);
        const int result = inflate(&zlib, Z_NO_FLUSH);
        produced = out.size() - zlib.avail_out;
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK && result != Z_BUF_ERROR) {
            inflateEnd(&zlib);
            throw std::runtime_error("the IDAT data does not inflate");
        }
    }
    inflateEnd(&zlib);
    out.resize(produced);
    return out;
}

// The floor: inflating into a buffer that is already there and of the right size.
void InflateInto(const TBytes& data, TBytes& out)
{
    z_stream zlib{};
    inflateInit(&zlib);
    zlib.next_in = const_cast<Bytef*>(data.data());
    zlib.avail_in = uInt(data.size());
    zlib.next_out = out.data();
    zlib.avail_out = uInt(out.size());
    const int result = inflate(&zlib, Z_FINISH);
    inflateEnd(&zlib);
    if (result != Z_STREAM_END)
        throw std::runtime_error("the IDAT data does not inflate");
}

size_t Deflate(const TBytes& data, int level, TBytes& out)
{
    out.resize(compressBound(uLong(data.size())));
    uLongf size = uLongf(out.size());
    compress2(out.data(), &size, data.data(), uLong(data.size()), level);
    return size;
}

// Encoding the photo takes most of a second a call: it gets fewer rounds.
constexpr int kDecodeRounds = 21;
constexpr int kEncodeRounds = 9;
constexpr double kMinimumSeconds = 0.03;

class TOurPng : public TPngContainer {
public:
    TOurPng() : TPngContainer(StandardChunkRegistry(), false) {}
};

class TOurDibPng : public TDibPngContainer {
public:
    TOurDibPng() : TDibPngContainer(StandardChunkRegistry(), false) {}
};

struct TWicImage {
    UINT width = 0;
    UINT height = 0;
    WICPixelFormatGUID format{};
    UINT stride = 0;
    TBytes pixels;
};

class TWic {
public:
    TWic()
    {
        Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&m_factory)),
              "creating the WIC factory");
    }

    // The first frame's pixels in the frame's own format, as the codec gives them.
    TWicImage Decode(const TBytes& file) const
    {
        ComPtr<IWICStream> stream;
        Check(m_factory->CreateStream(&stream), "CreateStream");
        Check(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), DWORD(file.size())),
              "InitializeFromMemory");
        ComPtr<IWICBitmapDecoder> decoder;
        Check(m_factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder), "CreateDecoder");
        Check(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand), "decoder Initialize");
        ComPtr<IWICBitmapFrameDecode> frame;
        Check(decoder->GetFrame(0, &frame), "GetFrame");
        TWicImage image;
        Check(frame->GetSize(&image.width, &image.height), "GetSize");
        Check(frame->GetPixelFormat(&image.format), "GetPixelFormat");
        image.stride = ((image.width * BitsPerPixel(image.format) + 31) / 32) * 4;
        image.pixels.resize(size_t{image.stride} * image.height);
        Check(frame->CopyPixels(nullptr, image.stride, UINT(image.pixels.size()), image.pixels.data()),
              "CopyPixels");
        return image;
    }

    size_t Encode(const TWicImage& image) const
    {
        ComPtr<IStream> memory;
        Check(::CreateStreamOnHGlobal(nullptr, TRUE, &memory), "CreateStreamOnHGlobal");
        ComPtr<IWICBitmapEncoder> encoder;
        Check(m_factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), "CreateEncoder");
        Check(encoder->Initialize(memory.Get(), WICBitmapEncoderNoCache), "encoder Initialize");
        ComPtr<IWICBitmapFrameEncode> frame;
        Check(encoder->CreateNewFrame(&frame, nullptr), "CreateNewFrame");
        Check(frame->Initialize(nullptr), "frame Initialize");
        Check(frame->SetSize(image.width, image.height), "SetSize");
        WICPixelFormatGUID format = image.format;
        Check(frame->SetPixelFormat(&format), "SetPixelFormat");
        if (format != image.format)
            throw std::runtime_error("the WIC encoder takes another pixel format");
        Check(frame->WritePixels(image.height, image.stride, UINT(image.pixels.size()),
                                 const_cast<BYTE*>(image.pixels.data())),
              "WritePixels");
        Check(frame->Commit(), "frame Commit");
        Check(encoder->Commit(), "encoder Commit");
        STATSTG stat{};
        Check(memory->Stat(&stat, STATFLAG_NONAME), "Stat");
        return size_t(stat.cbSize.QuadPart);
    }

private:
    UINT BitsPerPixel(const WICPixelFormatGUID& format) const
    {
        ComPtr<IWICComponentInfo> info;
        Check(m_factory->CreateComponentInfo(format, &info), "CreateComponentInfo");
        ComPtr<IWICPixelFormatInfo> pixelInfo;
        Check(info.As(&pixelInfo), "IWICPixelFormatInfo");
        UINT bits = 0;
        Check(pixelInfo->GetBitsPerPixel(&bits), "GetBitsPerPixel");
        return bits;
    }

    ComPtr<IWICImagingFactory> m_factory;
};

struct TSet {
    std::string name;
    std::vector<TBytes> files;
};

double Median(const std::vector<double>& values)
{
    return bench::Summarize(values).Median;
}

// One line per set and phase (the medians and their ratios); the spreads are kept for the end.
void PrintLine(const std::string& set, const char* phase, const bench::TInterleavedBench& timing,
               std::vector<std::string>& spreads)
{
    const std::vector<double> ours = timing.Milliseconds("ours"), wic = timing.Milliseconds("WIC"),
                              floor = timing.Milliseconds("zlib"), store = timing.Milliseconds("store");
    std::printf("%-10s %-7s %10.2f %10.2f %10.2f %12.2f %10.2f", set.c_str(), phase, Median(ours), Median(wic),
                Median(floor), Median(ours) / Median(floor), Median(ours) / Median(wic));
    if (!store.empty())
        std::printf(" %10.2f %12.2f", Median(store), Median(ours) / (Median(floor) + Median(store)));
    std::printf("\n");
    const std::string name = set + " " + phase;
    for (const char* which : {"ours", "WIC", "zlib", "store"})
        if (!timing.Milliseconds(which).empty())
            spreads.push_back(name + " " + which + " ms " +
                              bench::FormatSummary(bench::Summarize(timing.Milliseconds(which))));
}

void RunSet(const TWic& wic, const TSet& set, std::vector<std::string>& spreads)
{
    std::vector<TBytes> idat, rows;
    std::vector<TWicImage> wicImages;
    for (const TBytes& file : set.files) {
        idat.push_back(IdatData(file));
        rows.push_back(Inflate(idat.back()));
        wicImages.push_back(wic.Decode(file));
    }
    std::vector<std::unique_ptr<TOurPng>> decoded(set.files.size());
    std::vector<TBytes> inflated = rows;
    std::vector<size_t> storeBytes;
    for (const TBytes& file : set.files) {
        TOurPng png;
        TPngMemorySource source(file);
        png.LoadFromStream(source);
        const TChunkIHDR& header = png.HeaderChunk();
        storeBytes.push_back(size_t{header.DibRowBytes} * header.Height + header.AlphaPlane.size());
    }

    bench::TInterleavedBench decoding;
    decoding.Add("ours", [&] {
        for (size_t i = 0; i < set.files.size(); ++i) {
            decoded[i] = std::make_unique<TOurPng>();
            TPngMemorySource source(set.files[i]);
            decoded[i]->LoadFromStream(source);
        }
    });
    decoding.Add("WIC", [&] {
        for (const TBytes& file : set.files)
            (void)wic.Decode(file);
    });
    decoding.Add("zlib", [&] {
        for (size_t i = 0; i < idat.size(); ++i)
            InflateInto(idat[i], inflated[i]);
    });
    decoding.Add("store", [&] {
        for (size_t bytes : storeBytes) {
            auto* store = static_cast<volatile uint8_t*>(std::calloc(bytes, 1));
            if (!store)
                throw std::runtime_error("no memory for the store");
            for (size_t at = 0; at < bytes; at += 4096)
                store[at] = 1;
            std::free(const_cast<uint8_t*>(store));
        }
    });
    decoding.Run(kDecodeRounds, kMinimumSeconds);
    PrintLine(set.name, "decode", decoding, spreads);

    std::vector<std::unique_ptr<TOurDibPng>> pictures(set.files.size());
    std::vector<TDibInfo> shapes;
    for (const TBytes& file : set.files) {
        TOurDibPng png;
        TPngMemorySource source(file);
        png.LoadFromStream(source);
        shapes.push_back(png.HeaderChunk().DibInfo);
    }
    bench::TInterleavedBench sections;
    std::vector<std::unique_ptr<TOurDibPng>> freshPictures(set.files.size());
    auto decodeInto = [&set](std::vector<std::unique_ptr<TOurDibPng>>& into, bool fresh) {
        for (size_t i = 0; i < set.files.size(); ++i) {
            if (fresh)
                TDibPixelMemory::EmptyPool();
            into[i] = std::make_unique<TOurDibPng>();
            TPngMemorySource source(set.files[i]);
            into[i]->LoadFromStream(source);
        }
    };
    sections.Add("picture", [&] { decodeInto(pictures, false); });
    sections.Add("fresh", [&] { decodeInto(freshPictures, true); });
    sections.Add("sections", [&] {
        for (const TDibInfo& shape : shapes) {
            TDibPixelMemory::EmptyPool();
            auto memory = TDibPixelMemory::Create(shape);
            if (!memory)
                throw std::runtime_error("no DIB section");
            const size_t rowBytes =
                (size_t{static_cast<uint32_t>(shape.bmiHeader.biWidth)} * shape.bmiHeader.biBitCount + 31) / 32 * 4;
            const size_t bytes = rowBytes * static_cast<size_t>(shape.bmiHeader.biHeight);
            auto* bits = static_cast<volatile uint8_t*>(memory->Bits());
            for (size_t at = 0; at < bytes; at += 4096)
                bits[at] = 1;
        }
    });
    sections.Add("zlib", [&] {
        for (size_t i = 0; i < idat.size(); ++i)
            InflateInto(idat[i], inflated[i]);
    });
    sections.Run(kDecodeRounds, kMinimumSeconds);
    const double picture = Median(sections.Milliseconds("picture")), fresh = Median(sections.Milliseconds("fresh")),
                 alone = Median(sections.Milliseconds("sections")), floor = Median(sections.Milliseconds("zlib"));
    std::printf("%-10s %-7s %10.2f %10.2f %10.2f %10.2f %12.2f %10.2f   (DIB pictures: picture, with the pool "
                "emptied first, sections alone, zlib, picture/zlib, emptied/zlib)\n",
                set.name.c_str(), "dib", picture, fresh, alone, floor, picture / floor, fresh / floor);
    for (const char* which : {"picture", "fresh", "sections", "zlib"})
        spreads.push_back(set.name + " dib " + which + " ms " +
                          bench::FormatSummary(bench::Summarize(sections.Milliseconds(which))));

    TBytes scratch;
    const int level = TOurPng().DeflateLevel();
    bench::TInterleavedBench encoding;
    encoding.Add("ours", [&] {
        for (const auto& png : decoded) {
            TPngMemorySink sink;
            png->SaveToStream(sink);
        }
    });
    encoding.Add("WIC", [&] {
        for (const TWicImage& image : wicImages)
            (void)wic.Encode(image);
    });
    encoding.Add("zlib", [&] {
        for (const TBytes& data : rows)
            (void)Deflate(data, level, scratch);
    });
    encoding.Run(kEncodeRounds, kMinimumSeconds);
    PrintLine(set.name, "encode", encoding, spreads);
}

bool IsPngPath(const std::string& argument)
{
    return argument.size() > 4 && argument.compare(argument.size() - 4, 4, ".png") == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<TSet> sets;
    for (int i = 1; i < argc; ++i) {
        if (!IsPngPath(argv[i]))
            sets.push_back({argv[i], {}});
        else if (!sets.empty())
            sets.back().files.push_back(ReadFile(argv[i]));
    }
    if (sets.empty() || std::any_of(sets.begin(), sets.end(), [](const TSet& s) { return s.files.empty(); })) {
        std::fprintf(stderr, "usage: png_bench NAME FILE... [NAME FILE...]...\n");
        return 2;
    }
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int result = 0;
    try {
        const TWic wic;
        bench::PrintMachineLoad();
        std::printf("%-10s %-7s %10s %10s %10s %12s %10s %10s %12s\n", "set", "phase", "ours ms", "WIC ms", "zlib ms",
                    "ours/zlib", "ours/WIC", "store ms", "/(zlib+st.)");
        std::vector<std::string> spreads;
        for (const TSet& set : sets)
            RunSet(wic, set, spreads);
        std::printf("median (spread) of %d interleaved rounds (decode), %d (encode):\n", kDecodeRounds, kEncodeRounds);
        for (const std::string& line : spreads)
            std::printf("  %s\n", line.c_str());
        bench::PrintMachineLoad();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "png_bench: %s\n", e.what());
        result = 1;
    }
    ::CoUninitialize();
    return result;
}
