// The AVI multiplexer stand-in: the file's layout (headers counted at the end, the indexes, the OpenDML
// segments past the first one), the time order of chunks from several streams, the types its inputs take, and a whole graph
// from a feeder of pictures and sound into the file writer.
#include "pipeline/framework/tests/TestFeeder.h"
#include "pipeline/framework/tests/TestSink.h"
#include "pipeline/system_filters/AviFileWriter.h"
#include "pipeline/system_filters/AviInterleaver.h"
#include "pipeline/system_filters/AviMuxFilter.h"
#include "pipeline/system_filters/AviMuxPins.h"
#include "pipeline/system_filters/FileWriterFilter.h"
#include "pipeline/system_filters/FileWriterInputPin.h"
#include "TestGraph.h"

#include <gtest/gtest.h>

#include <control.h>
#include <evcode.h>
#include <mmreg.h>
#include <uuids.h>
#include <vfwmsgs.h>
#include <wrl/client.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using Microsoft::WRL::ComPtr;

namespace {

constexpr REFERENCE_TIME kFrame = 1'000'000;  // 100 ms
constexpr int kWidth = 32, kHeight = 16;
constexpr DWORD kKeyFrame = 0x10;

uint32_t U32(const std::vector<uint8_t>& file, size_t at)
{
    return uint32_t(file.at(at)) | uint32_t(file.at(at + 1)) << 8 | uint32_t(file.at(at + 2)) << 16
        | uint32_t(file.at(at + 3)) << 24;
}

std::string Id(const std::vector<uint8_t>& file, size_t at)
{
    return {file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at) + 4};
}

// One chunk or list of a RIFF file: its id, where its data starts and its size.
struct TChunkView {
    std::string Id;
    size_t Data;
    uint32_t Size;
};

// The chunks between `begin` and `end`, each starting at an even offset; a chunk that runs past `end`
// fails the test.
std::vector<TChunkView> Chunks(const std::vector<uint8_t>& file, size_t begin, size_t end)
{
    std::vector<TChunkView> chunks;
    for (size_t at = begin; at + 8 <= end;) {
        const TChunkView chunk{Id(file, at), at + 8, U32(file, at + 4)};
        EXPECT_LE(chunk.Data + chunk.Size, end) << chunk.Id << " at " << at;
        chunks.push_back(chunk);
        at = chunk.Data + chunk.Size + chunk.Size % 2;
    }
    return chunks;
}

// The children of a LIST of the given type.
std::vector<TChunkView> ListBody(const std::vector<uint8_t>& file, const TChunkView& list, const char* type)
{
    EXPECT_EQ(list.Id, "LIST");
    EXPECT_EQ(Id(file, list.Data), type);
    return Chunks(file, list.Data + 4, list.Data + list.Size);
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TAviStreamInfo StreamOf(const AM_MEDIA_TYPE& type)
{
    TAviStreamInfo info;
    EXPECT_EQ(AviStreamInfoFromType(type, info), S_OK);
    return info;
}

TAviStreamInfo RgbVideo()
{
    TMFMediaType type;
    MakeRgbVideoType(type, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
    return StreamOf(type);
}

TAviStreamInfo PcmSound()
{
    TMFMediaType type;
    MakePcmType(type, 44100, 2, 16);
    return StreamOf(type);
}

// A finished file read back: its lists, checked for consistent sizes on the way. The first RIFF holds the
// headers, the first movi list and the legacy index; OpenDML segments (RIFF 'AVIX') may follow, each one
// movi list. The standard indexes that end each movi list are kept apart from the chunks they index.
struct TAviLayout {
    std::vector<uint8_t> File;
    std::vector<TChunkView> Header;  // hdrl's children
    std::vector<TChunkView> Movie;  // the first movi's children
    size_t MovieList = 0;  // where the first 'movi' type is
    std::vector<std::vector<TChunkView>> Segments;  // every movi list's chunks, the first one's too
    std::vector<TChunkView> StandardIndexes;  // the ix## chunks of every segment
    struct TIndexEntry {
        std::string Id;
        uint32_t Flags;
        size_t Offset;
        uint32_t Size;
    };
    std::vector<TIndexEntry> Index;

    explicit TAviLayout(std::vector<uint8_t> file) : File(std::move(file))
    {
        EXPECT_EQ(Id(File, 0), "RIFF");
        const size_t firstEnd = 8 + size_t(U32(File, 4));
        EXPECT_LE(firstEnd, File.size()) << "the RIFF size";
        EXPECT_EQ(Id(File, 8), "AVI ");
        const auto top = Chunks(File, 12, firstEnd);
        EXPECT_EQ(top.size(), 3u);
        if (top.size() != 3)
            return;
        Header = ListBody(File, top[0], "hdrl");
        Movie = TakeSegment(ListBody(File, top[1], "movi"));
        MovieList = top[1].Data;
        EXPECT_EQ(top[2].Id, "idx1");
        for (size_t at = top[2].Data; at + 16 <= top[2].Data + top[2].Size; at += 16)
            Index.push_back({Id(File, at), U32(File, at + 4), size_t(U32(File, at + 8)), U32(File, at + 12)});
        EXPECT_EQ(top[2].Size % 16, 0u);
        for (size_t at = firstEnd + firstEnd % 2; at + 12 <= File.size();) {
            EXPECT_EQ(Id(File, at), "RIFF");
            EXPECT_EQ(Id(File, at + 8), "AVIX");
            const size_t end = at + 8 + U32(File, at + 4);
            EXPECT_LE(end, File.size()) << "a segment's RIFF size";
            const auto list = Chunks(File, at + 12, std::min(end, File.size()));
            EXPECT_EQ(list.size(), 1u);
            if (list.size() != 1)
                return;
            TakeSegment(ListBody(File, list[0], "movi"));
            at = end + end % 2;
        }
    }
    std::vector<TChunkView> TakeSegment(const std::vector<TChunkView>& children)
    {
        std::vector<TChunkView> chunks;
        for (const TChunkView& child : children)
            (child.Id.starts_with("ix") ? StandardIndexes : chunks).push_back(child);
        Segments.push_back(chunks);
        return chunks;
    }
    uint32_t MainHeader(int field) const { return U32(File, Header.at(0).Data + size_t(field) * 4); }
    // A field of stream `stream`'s strh, counted in 32-bit words.
    uint32_t StreamHeader(size_t stream, int field) const
    {
        const auto list = ListBody(File, Header.at(stream + 1), "strl");
        EXPECT_EQ(list.at(0).Id, "strh");
        return U32(File, list.at(0).Data + size_t(field) * 4);
    }
    TChunkView StreamFormat(size_t stream) const { return ListBody(File, Header.at(stream + 1), "strl").at(1); }
    // The frames that the 'odml' list's dmlh counts.
    uint32_t TotalFrames() const
    {
        const TChunkView list = Header.at(Header.size() - 1);
        const auto body = ListBody(File, list, "odml");
        EXPECT_EQ(body.at(0).Id, "dmlh");
        EXPECT_EQ(body.at(0).Size, 248u);
        return U32(File, body.at(0).Data);
    }
    struct TOdmlEntry {
        size_t Data;  // where the chunk's data is
        uint32_t Size;
        bool KeyFrame;
    };
    // The chunks of `stream` as its super index and the standard indexes it points at list them; `segments`
    // receives the super index's count of standard indexes.
    std::vector<TOdmlEntry> OdmlIndex(size_t stream, uint32_t& segments) const
    {
        std::vector<TOdmlEntry> entries;
        const auto list = ListBody(File, Header.at(stream + 1), "strl");
        EXPECT_EQ(list.at(2).Id, "indx");
        const size_t super = list.at(2).Data;
        EXPECT_EQ(U32(File, super), 4u | 0u << 16 | 0u << 24) << "four longs an entry, an index of indexes";
        segments = U32(File, super + 4);
        const std::string chunkId = Id(File, super + 8);
        for (size_t i = 0; i < segments; ++i) {
            const size_t at = super + 24 + i * 16;
            const size_t standard = size_t(U32(File, at)) | size_t(U32(File, at + 4)) << 32;
            EXPECT_EQ(Id(File, standard), "ix0" + std::to_string(stream));
            EXPECT_EQ(U32(File, at + 8), U32(File, standard + 4) + 8) << "the standard index's whole size";
            EXPECT_EQ(U32(File, standard + 8), 2u | 0u << 16 | 1u << 24) << "two longs an entry, chunks";
            EXPECT_EQ(Id(File, standard + 16), chunkId);
            const size_t base = size_t(U32(File, standard + 20)) | size_t(U32(File, standard + 24)) << 32;
            const uint32_t count = U32(File, standard + 12);
            for (size_t n = 0; n < count; ++n) {
                const uint32_t size = U32(File, standard + 32 + n * 8 + 4);
                entries.push_back({base + U32(File, standard + 32 + n * 8), size & 0x7fffffff, !(size >> 31)});
            }
        }
        return entries;
    }
    std::vector<std::string> MovieIds() const
    {
        std::vector<std::string> ids;
        for (const TChunkView& chunk : Movie)
            ids.push_back(chunk.Id);
        return ids;
    }
};

// avih and strh fields, by their 32-bit word.
enum { kMicroSecPerFrame = 0, kFlags = 3, kTotalFrames = 4, kStreams = 6, kWidthField = 8, kHeightField = 9 };
enum { kType = 0, kHandler = 1, kScale = 5, kRate = 6, kStart = 7, kLength = 8, kSampleSize = 11 };

ComPtr<IStream> MemoryStream()
{
    ComPtr<IStream> stream;
    EXPECT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()), S_OK);
    return stream;
}

TEST(AviFileWriter, CountsFramesAndSoundInTheHeadersAndIndexesEveryChunk)
{
    const ComPtr<IStream> stream = MemoryStream();
    TAviFileWriter writer(stream.Get(), {RgbVideo(), PcmSound()});
    const std::vector<uint8_t> frame(kWidth * kHeight * 3, 0x40), sound(4410 * 4 + 2, 0x11);  // odd: padded
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(writer.WriteChunk(0, frame.data(), ULONG(frame.size()), false, 0), S_OK);
        ASSERT_EQ(writer.WriteChunk(1, sound.data(), ULONG(sound.size()), false, 0), S_OK);
    }
    ASSERT_EQ(writer.Finish(), S_OK);
    const TAviLayout avi(HGlobalStreamContents(stream.Get()));

    EXPECT_EQ(avi.MainHeader(kMicroSecPerFrame), 100'000u);
    EXPECT_EQ(avi.MainHeader(kTotalFrames), 3u);
    EXPECT_EQ(avi.MainHeader(kStreams), 2u);
    EXPECT_EQ(avi.MainHeader(kWidthField), uint32_t(kWidth));
    EXPECT_EQ(avi.MainHeader(kHeightField), uint32_t(kHeight));
    EXPECT_TRUE(avi.MainHeader(kFlags) & 0x10) << "has an index";
    EXPECT_EQ(Id(avi.File, avi.Header.at(1).Data + 12), "vids");
    EXPECT_EQ(avi.StreamHeader(0, kScale), 1u);
    EXPECT_EQ(avi.StreamHeader(0, kRate), 10u);
    EXPECT_EQ(avi.StreamHeader(0, kLength), 3u);
    EXPECT_EQ(avi.StreamFormat(0).Size, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(Id(avi.File, avi.Header.at(2).Data + 12), "auds");
    EXPECT_EQ(avi.StreamHeader(1, kScale), 4u);
    EXPECT_EQ(avi.StreamHeader(1, kRate), 44100u * 4);
    EXPECT_EQ(avi.StreamHeader(1, kLength), 3 * sound.size() / 4) << "in blocks";
    EXPECT_EQ(avi.StreamHeader(1, kSampleSize), 4u);

    const std::vector<std::string> order = {"00db", "01wb", "00db", "01wb", "00db", "01wb"};
    EXPECT_EQ(avi.MovieIds(), order);
    ASSERT_EQ(avi.Index.size(), avi.Movie.size());
    for (size_t i = 0; i < avi.Index.size(); ++i) {
        // The index's offsets count from the 'movi' type to each chunk's header.
        EXPECT_EQ(avi.Index[i].Id, order[i]);
        EXPECT_EQ(avi.MovieList + avi.Index[i].Offset + 8, avi.Movie[i].Data) << i;
        EXPECT_EQ(avi.Index[i].Size, avi.Movie[i].Size) << i;
        EXPECT_EQ(avi.Index[i].Flags, kKeyFrame) << i;
    }
    EXPECT_EQ(std::vector<uint8_t>(avi.File.begin() + ptrdiff_t(avi.Movie[0].Data),
                                   avi.File.begin() + ptrdiff_t(avi.Movie[0].Data + frame.size())),
              frame);
}

TEST(AviFileWriter, MarksKeyFramesAsTheSamplesSay)
{
    struct TCase {
        const char* What;
        DWORD Compression;
        const char* ChunkId;
        DWORD SecondFrameFlags;
    };
    const TCase cases[] = {
        {"uncompressed: every frame", BI_RGB, "00db", kKeyFrame},
        {"compressed: the sync points", MAKEFOURCC('M', 'J', 'P', 'G'), "00dc", 0},
    };
    for (const TCase& c : cases) {
        TMFMediaType type;
        MakeRgbVideoType(type, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
        reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader.biCompression = c.Compression;
        const ComPtr<IStream> stream = MemoryStream();
        TAviFileWriter writer(stream.Get(), {StreamOf(type), PcmSound()});
        const std::vector<uint8_t> data(100, 1);
        ASSERT_EQ(writer.WriteChunk(0, data.data(), 100, true, 0), S_OK);
        ASSERT_EQ(writer.WriteChunk(0, data.data(), 100, false, 0), S_OK);
        ASSERT_EQ(writer.WriteChunk(1, data.data(), 100, false, 0), S_OK);
        ASSERT_EQ(writer.Finish(), S_OK);
        const TAviLayout avi(HGlobalStreamContents(stream.Get()));
        ASSERT_EQ(avi.Index.size(), 3u) << c.What;
        EXPECT_EQ(avi.Index[0].Id, c.ChunkId) << c.What;
        EXPECT_EQ(avi.Index[0].Flags, kKeyFrame) << c.What;
        EXPECT_EQ(avi.Index[1].Flags, c.SecondFrameFlags) << c.What;
        EXPECT_EQ(avi.Index[2].Flags, kKeyFrame) << c.What << ": sound";
        EXPECT_EQ(avi.StreamHeader(0, kHandler), c.Compression == BI_RGB ? 0 : c.Compression) << c.What;
    }
}

TEST(AviFileWriter, AStreamThatStartsLateStartsLateInTheFile)
{
    const ComPtr<IStream> stream = MemoryStream();
    TAviFileWriter writer(stream.Get(), {RgbVideo(), PcmSound()});
    const std::vector<uint8_t> data(400, 3);
    ASSERT_EQ(writer.WriteChunk(0, data.data(), 400, true, 2 * kFrame), S_OK);
    ASSERT_EQ(writer.WriteChunk(1, data.data(), 400, true, 15 * kFrame), S_OK);  // 1.5 s
    ASSERT_EQ(writer.WriteChunk(1, data.data(), 400, true, 16 * kFrame), S_OK);
    ASSERT_EQ(writer.Finish(), S_OK);
    const TAviLayout avi(HGlobalStreamContents(stream.Get()));
    EXPECT_EQ(avi.StreamHeader(0, kStart), 2u) << "in frames";
    EXPECT_EQ(avi.StreamHeader(1, kStart), 44100u * 3 / 2) << "in sound blocks";
}

TEST(AviFileWriter, GoesOnInOpenDmlSegmentsPastItsSegmentLimitAndIndexesEveryChunk)
{
    constexpr ULONGLONG kSegment = 40'000;
    constexpr int kFrames = 200;
    const ComPtr<IStream> stream = MemoryStream();
    TMFMediaType type;
    MakeRgbVideoType(type, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
    reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader.biCompression = MAKEFOURCC('M', 'J', 'P', 'G');
    TAviFileWriter writer(stream.Get(), {StreamOf(type), PcmSound()}, kSegment);
    std::vector<uint8_t> frame(1001), sound(400);
    for (int i = 0; i < kFrames; ++i) {
        std::fill(frame.begin(), frame.end(), uint8_t(i));
        std::fill(sound.begin(), sound.end(), uint8_t(i + 1));
        ASSERT_EQ(writer.WriteChunk(0, frame.data(), ULONG(frame.size()), i % 10 == 0, i * kFrame), S_OK) << i;
        ASSERT_EQ(writer.WriteChunk(1, sound.data(), ULONG(sound.size()), false, i * kFrame), S_OK) << i;
    }
    ASSERT_EQ(writer.Finish(), S_OK);
    const TAviLayout avi(HGlobalStreamContents(stream.Get()));
    ASSERT_GT(avi.Segments.size(), 5u);

    EXPECT_LE(8 + U32(avi.File, 4), kSegment) << "the first RIFF";
    const auto firstIds = avi.MovieIds();
    EXPECT_EQ(avi.MainHeader(kTotalFrames), uint32_t(std::count(firstIds.begin(), firstIds.end(), "00dc")))
        << "the frames an AVI 1.0 reader sees";
    EXPECT_EQ(avi.Index.size(), avi.Movie.size()) << "the legacy index: the first RIFF's chunks";
    EXPECT_EQ(avi.TotalFrames(), uint32_t(kFrames));
    EXPECT_EQ(avi.StreamHeader(0, kLength), uint32_t(kFrames));
    EXPECT_EQ(avi.StreamHeader(1, kLength), kFrames * sound.size() / 4) << "in blocks";
    for (size_t s = 0; s < 2; ++s) {
        uint32_t segments = 0;
        const auto entries = avi.OdmlIndex(s, segments);
        EXPECT_EQ(segments, avi.Segments.size()) << s;
        ASSERT_EQ(entries.size(), size_t(kFrames)) << s;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(Id(avi.File, entries[i].Data - 8), s == 0 ? "00dc" : "01wb") << s << ", " << i;
            EXPECT_EQ(entries[i].Size, s == 0 ? frame.size() : sound.size()) << s << ", " << i;
            EXPECT_EQ(avi.File.at(entries[i].Data), uint8_t(i + s)) << "in the order written: " << s << ", " << i;
            EXPECT_EQ(entries[i].KeyFrame, s == 1 || i % 10 == 0) << s << ", " << i;
        }
    }
}

TEST(AviFileWriter, EndsWholeWhenNoFurtherSegmentHasRoomInTheIndexes)
{
    const ComPtr<IStream> stream = MemoryStream();
    const std::vector<uint8_t> frame(1000, 7);
    TAviFileWriter writer(stream.Get(), {RgbVideo()}, 12'000);
    EXPECT_EQ(writer.WriteChunk(0, frame.data(), 12'000, true, 0), S_FALSE) << "larger than a segment";
    HRESULT hr = S_OK;
    int written = 0;
    while ((hr = writer.WriteChunk(0, frame.data(), ULONG(frame.size()), true, 0)) == S_OK)
        ++written;
    EXPECT_EQ(hr, S_FALSE) << "no room for another segment: not written";
    ASSERT_EQ(writer.Finish(), S_OK);
    const TAviLayout avi(HGlobalStreamContents(stream.Get()));
    uint32_t segments = 0;
    EXPECT_EQ(avi.OdmlIndex(0, segments).size(), size_t(written));
    EXPECT_EQ(segments, 256u);
    EXPECT_EQ(avi.Segments.size(), 256u);
    EXPECT_EQ(avi.TotalFrames(), uint32_t(written));
}

TEST(AviFileWriter, AFileWithoutChunksIsStillWhole)
{
    const ComPtr<IStream> stream = MemoryStream();
    TAviFileWriter writer(stream.Get(), {RgbVideo(), PcmSound()});
    ASSERT_EQ(writer.Finish(), S_OK);
    const TAviLayout avi(HGlobalStreamContents(stream.Get()));
    EXPECT_TRUE(avi.Movie.empty());
    EXPECT_TRUE(avi.Index.empty());
    EXPECT_EQ(avi.MainHeader(kStreams), 2u);
}

std::vector<REFERENCE_TIME> Times(TAviInterleaver& queue, bool drain)
{
    std::vector<REFERENCE_TIME> times;
    while (auto chunk = queue.Next(drain))
        times.push_back(chunk->Time + REFERENCE_TIME(chunk->Stream));  // the stream in the last digit
    return times;
}

TEST(AviInterleaver, LetsChunksGoInTimeOrderOnceEveryStreamHasCaughtUp)
{
    TAviInterleaver queue(2);
    for (int i = 0; i < 3; ++i)
        queue.Push({0, i * kFrame, {}, true});
    EXPECT_TRUE(Times(queue, false).empty()) << "the sound may still bring something earlier";
    queue.Push({1, kFrame / 2, {}, true});
    EXPECT_EQ(Times(queue, false), (std::vector<REFERENCE_TIME>{0, kFrame / 2 + 1}));
    queue.Push({1, 5 * kFrame, {}, true});
    EXPECT_EQ(Times(queue, false), (std::vector<REFERENCE_TIME>{kFrame, 2 * kFrame}));
    queue.EndStream(0);
    EXPECT_EQ(Times(queue, false), (std::vector<REFERENCE_TIME>{5 * kFrame + 1})) << "nothing to wait for";
}

TEST(AviInterleaver, AQuietStreamHoldsTheOthersBackOneSecondAtMost)
{
    TAviInterleaver queue(2);
    for (int i = 0; i <= 10; ++i)
        queue.Push({0, i * kFrame, {}, true});
    EXPECT_TRUE(Times(queue, false).empty());
    queue.Push({0, 11 * kFrame, {}, true});
    EXPECT_EQ(Times(queue, false), (std::vector<REFERENCE_TIME>{0}));
    EXPECT_EQ(Times(queue, true).size(), 11u) << "at the end, everything";
}

void MakeVideo(TMFMediaType& type)
{
    MakeRgbVideoType(type, MEDIASUBTYPE_RGB24, 24, kWidth, kHeight, kFrame);
}

void MakeSound(TMFMediaType& type)
{
    MakePcmType(type, 44100, 2, 16);
}

TEST(AviStreamInfo, TakesVideoAndSoundWhoseFormatsAreWhole)
{
    struct TCase {
        const char* What;
        void (*Change)(TMFMediaType& type);
        HRESULT Expected;
    };
    const TCase cases[] = {
        {"RGB24 video", [](TMFMediaType& t) { MakeVideo(t); }, S_OK},
        {"compressed video", [](TMFMediaType& t) {
             MakeVideo(t);
             reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->bmiHeader.biCompression = MAKEFOURCC('X', 'V', 'I', 'D');
         }, S_OK},
        {"video format cut short", [](TMFMediaType& t) { MakeVideo(t); t.cbFormat = sizeof(VIDEOINFOHEADER) - 1; },
         VFW_E_TYPE_NOT_ACCEPTED},
        {"bitmap header longer than the block", [](TMFMediaType& t) {
             MakeVideo(t);
             reinterpret_cast<VIDEOINFOHEADER*>(t.pbFormat)->bmiHeader.biSize = 4096;
         }, VFW_E_TYPE_NOT_ACCEPTED},
        {"video without a format", [](TMFMediaType& t) { MakeVideo(t); t.formattype = FORMAT_None; },
         VFW_E_TYPE_NOT_ACCEPTED},
        {"PCM sound", [](TMFMediaType& t) { MakeSound(t); }, S_OK},
        {"PCM in the short form", [](TMFMediaType& t) { MakeSound(t); t.cbFormat = sizeof(PCMWAVEFORMAT); }, S_OK},
        {"compressed sound with its extra bytes", [](TMFMediaType& t) {
             MakeSound(t);
             auto* wave = reinterpret_cast<WAVEFORMATEX*>(t.pbFormat);
             wave->wFormatTag = WAVE_FORMAT_MPEGLAYER3;
             wave->cbSize = 12;
         }, VFW_E_TYPE_NOT_ACCEPTED},  // the block holds no extra bytes
        {"sound with no block size", [](TMFMediaType& t) {
             MakeSound(t);
             reinterpret_cast<WAVEFORMATEX*>(t.pbFormat)->nBlockAlign = 0;
         }, VFW_E_TYPE_NOT_ACCEPTED},
        {"a stream", [](TMFMediaType& t) { t.majortype = MEDIATYPE_Stream; }, VFW_E_TYPE_NOT_ACCEPTED},
    };
    for (const TCase& c : cases) {
        TMFMediaType type;
        c.Change(type);
        TAviStreamInfo info;
        EXPECT_EQ(AviStreamInfoFromType(type, info), c.Expected) << c.What;
    }
}

class AviMuxGraph : public TGraphTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartGraph("avi_mux_test.avi"));
        TMFMediaType video, sound;
        MakeRgbVideoType(video, VideoBits() == 32 ? MEDIASUBTYPE_RGB32 : MEDIASUBTYPE_RGB24, VideoBits(), kWidth,
                         kHeight, kFrame);
        MakePcmType(sound, 44100, 2, 16);
        m_feeder = new TFeeder(video, sound);
        m_feederFilter = m_feeder->BaseFilter();
        m_mux = new TAviMuxFilter(nullptr);
        m_muxFilter = m_mux->BaseFilter();
        auto* writer = new TFileWriter(nullptr);
        m_writerFilter = writer->BaseFilter();
        ASSERT_EQ(m_graph->AddFilter(m_feederFilter.Get(), L"Feeder"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_muxFilter.Get(), L"AVI Mux"), S_OK);
        ASSERT_EQ(m_graph->AddFilter(m_writerFilter.Get(), L"File Writer"), S_OK);
        ASSERT_EQ(m_writerFilter.As(&m_sink), S_OK);
        ASSERT_EQ(m_sink->SetFileName(m_path.wstring().c_str(), nullptr), S_OK);
        ASSERT_EQ(m_graph->ConnectDirect(m_mux->Output().Pin(), writer->Input().Pin(), nullptr), S_OK);
    }
    virtual int VideoBits() const { return 24; }
    void TearDown() override
    {
        m_sink.Reset();
        m_writerFilter.Reset();
        m_muxFilter.Reset();
        m_feederFilter.Reset();
        EndGraph();
    }
    ComPtr<IPin> MuxPin(const wchar_t* name)
    {
        ComPtr<IPin> pin;
        m_muxFilter->FindPin(name, pin.GetAddressOf());
        return pin;
    }
    void ConnectBoth()
    {
        ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), MuxPin(L"Input 01").Get(), nullptr), S_OK);
        ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Audio().Pin(), MuxPin(L"Input 02").Get(), nullptr), S_OK);
    }
    // A tenth of a second of sound from `start`.
    HRESULT SendSound(REFERENCE_TIME start)
    {
        return m_feeder->Audio().Send(std::vector<uint8_t>(4410 * 4, 0x22), start, start + kFrame);
    }

    TFeeder* m_feeder = nullptr;
    ComPtr<IBaseFilter> m_feederFilter;
    TAviMuxFilter* m_mux = nullptr;
    ComPtr<IBaseFilter> m_muxFilter;
    ComPtr<IBaseFilter> m_writerFilter;
    ComPtr<IFileSinkFilter> m_sink;
};

TEST_F(AviMuxGraph, KeepsOneInputFreeAndRefusesWhatItCannotStore)
{
    EXPECT_TRUE(MuxPin(L"Input 01"));
    EXPECT_FALSE(MuxPin(L"Input 02"));
    TMFMediaType stream;
    stream.majortype = MEDIATYPE_Stream;
    EXPECT_EQ(MuxPin(L"Input 01")->QueryAccept(&stream), S_FALSE);
    ConnectBoth();
    EXPECT_TRUE(MuxPin(L"Input 03")) << "a free one after the two connected";
    ComPtr<IConfigInterleaving> interleaving;
    ASSERT_EQ(m_muxFilter.As(&interleaving), S_OK);
    EXPECT_EQ(interleaving->put_Mode(INTERLEAVE_FULL), S_OK);
    InterleavingMode mode{};
    EXPECT_EQ(interleaving->get_Mode(&mode), S_OK);
    EXPECT_EQ(mode, INTERLEAVE_FULL);
    EXPECT_EQ(interleaving->put_Mode(InterleavingMode(7)), E_INVALIDARG);
}

TEST_F(AviMuxGraph, InterleavesPicturesAndSoundInTimeOrderAndFinishesAtTheEndOfBothStreams)
{
    ConnectBoth();
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    const std::vector<uint8_t> frame(kWidth * kHeight * 3, 0x55);
    // The pictures run ahead of the sound, as a capture card's do; the sound a little behind the pictures'
    // times (less than a gap, which would be filled with silence from the start).
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(m_feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(SendSound(i * kFrame + kFrame / 5), S_OK);
    m_feeder->Video().DeliverEndOfStream();
    EXPECT_TRUE(Events().empty()) << "the sound has not ended yet";
    m_feeder->Audio().DeliverEndOfStream();
    EXPECT_EQ(Events(), (std::vector<long>{EC_COMPLETE}));
    m_control->Stop();  // the file is finished already: it stays as it is

    const TAviLayout avi(ReadFile(m_path));
    EXPECT_EQ(avi.MovieIds(),
              (std::vector<std::string>{"00db", "01wb", "00db", "01wb", "00db", "01wb", "00db", "01wb"}));
    EXPECT_EQ(avi.Index.size(), 8u);
    EXPECT_EQ(avi.MainHeader(kTotalFrames), 4u);
    EXPECT_EQ(avi.StreamHeader(1, kLength), 4u * 4410);
}

TEST_F(AviMuxGraph, SoundStartsWithTheStreamAndAGapInItStaysAGap)
{
    ConnectBoth();
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    const std::vector<uint8_t> frame(kWidth * kHeight * 3, 0x55);
    // An input that has not started sends empty samples without times: they are no sound (decoders
    // refuse empty packets), and the time before the first sound is silence.
    ASSERT_EQ(m_feeder->Audio().Send({}, -1, -1), S_OK);
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(m_feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK);
    ASSERT_EQ(m_feeder->Audio().Send({}, -1, -1), S_OK);
    ASSERT_EQ(SendSound(5 * kFrame), S_OK);
    ASSERT_EQ(SendSound(6 * kFrame), S_OK);
    ASSERT_EQ(SendSound(9 * kFrame), S_OK) << "two tenths lost by the input";
    m_feeder->Video().DeliverEndOfStream();
    m_feeder->Audio().DeliverEndOfStream();
    m_control->Stop();

    const TAviLayout avi(ReadFile(m_path));
    EXPECT_EQ(avi.StreamHeader(1, kStart), 0u) << "the half second the input lost before its first sound is silence";
    EXPECT_EQ(avi.StreamHeader(1, kLength), 4410u * 10) << "five tenths of silence, three of sound, two of silence between";
    for (const TChunkView& chunk : avi.Movie)
        EXPECT_GT(chunk.Size, 0u) << chunk.Id;
}

// An AVI's pictures have no times but their place. A source that could not keep up drops the slots it
// missed: each takes its place as an empty chunk (players show the picture before), however long the
// gap, and every later picture keeps its time; writing nothing for it spares the writer that has fallen
// behind. The picture that completed the pause (a preroll sample) was taken before the recording ran:
// the stream starts after it.
struct TPictureSent {
    int Slot;
    uint8_t Shade;
    bool Preroll = false;
};

constexpr int kDroppedSlot = -1;

// Stored chunks: a shade, or kDroppedSlot for an empty chunk; a count of dropped slots in a row is
// written as {kDroppedSlot, count}.
std::vector<int> Stored(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> stored;
    for (const auto& [shade, count] : runs)
        stored.insert(stored.end(), size_t(count), shade);
    return stored;
}

std::string PictureCaseName(const ::testing::TestParamInfo<std::pair<std::vector<TPictureSent>, std::vector<int>>>& info)
{
    static const char* const kNames[] = {"DroppedSlots", "Preroll", "LongGap", "LateFirst"};
    return kNames[info.index];
}

class AviMuxPictureGraph : public AviMuxGraph,
                           public ::testing::WithParamInterface<std::pair<std::vector<TPictureSent>, std::vector<int>>> {};

TEST_P(AviMuxPictureGraph, StoresEachSlotsPictureInItsPlace)
{
    const auto& [sent, stored] = GetParam();
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), MuxPin(L"Input 01").Get(), nullptr), S_OK);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    for (const TPictureSent& picture : sent)
        ASSERT_EQ(m_feeder->Video().Send(std::vector<uint8_t>(kWidth * kHeight * 3, picture.Shade), picture.Slot * kFrame,
                                         (picture.Slot + 1) * kFrame, picture.Preroll), S_OK);
    m_feeder->Video().DeliverEndOfStream();
    m_control->Stop();

    const TAviLayout avi(ReadFile(m_path));
    ASSERT_EQ(avi.Movie.size(), stored.size());
    EXPECT_EQ(avi.MainHeader(kTotalFrames), stored.size());
    EXPECT_EQ(avi.Index.size(), stored.size()) << "a dropped slot has its index entry, of size 0";
    EXPECT_EQ(avi.StreamHeader(0, kStart), 0u) << "the pictures start with the recording";
    EXPECT_EQ(avi.StreamHeader(0, kLength), stored.size());
    for (size_t i = 0; i < avi.Movie.size(); ++i) {
        if (stored[i] == kDroppedSlot) {
            EXPECT_EQ(avi.Movie[i].Size, 0u) << "picture " << i;
            continue;
        }
        EXPECT_EQ(avi.Movie[i].Size, size_t(kWidth * kHeight * 3)) << "picture " << i;
        EXPECT_EQ(avi.File[avi.Movie[i].Data], stored[i]) << "picture " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, AviMuxPictureGraph,
    ::testing::Values(
        std::make_pair(std::vector<TPictureSent>{{0, 0x10}, {1, 0x11}, {4, 0x14}, {5, 0x15}},
                       Stored({{0x10, 1}, {0x11, 1}, {kDroppedSlot, 2}, {0x14, 1}, {0x15, 1}})),
        std::make_pair(std::vector<TPictureSent>{{0, 0xAA, true}, {0, 0x10}, {1, 0x11}},
                       Stored({{0x10, 1}, {0x11, 1}})),
        // Twenty-five seconds without a picture are twenty-five seconds of the picture track still.
        std::make_pair(std::vector<TPictureSent>{{0, 0x10}, {251, 0x11}},
                       Stored({{0x10, 1}, {kDroppedSlot, 250}, {0x11, 1}})),
        // A first picture read late (a busy machine starting the graph) stands in the slots before it: the
        // picture track starts with the recording, at 0, as its sound does.
        std::make_pair(std::vector<TPictureSent>{{3, 0x13}, {4, 0x14}, {6, 0x16}},
                       Stored({{0x13, 1}, {kDroppedSlot, 3}, {0x14, 1}, {kDroppedSlot, 1}, {0x16, 1}}))),
    PictureCaseName);

TEST_F(AviMuxGraph, FinishesTheFileWhenTheGraphStopsWithoutAnEndOfStream)
{
    ConnectBoth();
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(SUCCEEDED(m_control->Run()));
        const std::vector<uint8_t> frame(kWidth * kHeight * 3, 0x55);
        for (int i = 0; i < 3 + run; ++i) {
            ASSERT_EQ(m_feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK);
            ASSERT_EQ(SendSound(i * kFrame), S_OK);
        }
        ASSERT_EQ(m_control->Stop(), S_OK);
        EXPECT_TRUE(Events().empty());
        const TAviLayout avi(ReadFile(m_path));
        EXPECT_EQ(avi.MainHeader(kTotalFrames), uint32_t(3 + run)) << "run " << run << " starts a new file";
        EXPECT_EQ(avi.Movie.size(), size_t(2 * (3 + run)));
    }
}

class AviMuxRgb32Graph : public AviMuxGraph {
protected:
    int VideoBits() const override { return 32; }
};

TEST_F(AviMuxRgb32Graph, StoresThirtyTwoBitFramesOpaque)
{
    // GDI leaves the fourth byte of 32-bit RGB at 0: players and tools that honour alpha show nothing.
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), MuxPin(L"Input 01").Get(), nullptr), S_OK);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    std::vector<uint8_t> frame(kWidth * kHeight * 4);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = i % 4 == 3 ? 0 : uint8_t(i);
    ASSERT_EQ(m_feeder->Video().Send(frame, 0, kFrame), S_OK);
    m_feeder->Video().DeliverEndOfStream();
    m_control->Stop();

    const TAviLayout avi(ReadFile(m_path));
    ASSERT_EQ(avi.Movie.size(), 1u);
    ASSERT_EQ(avi.Movie[0].Size, frame.size());
    for (size_t i = 0; i < frame.size(); ++i)
        ASSERT_EQ(avi.File[avi.Movie[0].Data + i], i % 4 == 3 ? 0xFF : frame[i]) << "byte " << i;
}

TEST_F(AviMuxGraph, RecordsPicturesAloneWhenNoSoundIsConnected)
{
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), MuxPin(L"Input 01").Get(), nullptr), S_OK);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    const std::vector<uint8_t> frame(kWidth * kHeight * 3, 0x55);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(m_feeder->Video().Send(frame, i * kFrame, (i + 1) * kFrame), S_OK);
    m_feeder->Video().DeliverEndOfStream();
    EXPECT_EQ(Events(), (std::vector<long>{EC_COMPLETE}));
    const TAviLayout avi(ReadFile(m_path));
    EXPECT_EQ(avi.MainHeader(kStreams), 1u);
    EXPECT_EQ(avi.MovieIds(), (std::vector<std::string>{"00db", "00db"}));
}

TEST_F(AviMuxGraph, AFailedWriteAbortsTheGraphAndNeverCompletesIt)
{
    // Linux's full device takes the file and refuses every byte, as a full disk does.
    ASSERT_EQ(m_sink->SetFileName(L"Z:\\dev\\full", nullptr), S_OK);
    ASSERT_EQ(m_graph->ConnectDirect(m_feeder->Video().Pin(), MuxPin(L"Input 01").Get(), nullptr), S_OK);
    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    const std::vector<uint8_t> frame(kWidth * kHeight * 3, 0x55);
    EXPECT_FALSE(SUCCEEDED(m_feeder->Video().Send(frame, 0, kFrame)));
    EXPECT_FALSE(SUCCEEDED(m_feeder->Video().Send(frame, kFrame, 2 * kFrame))) << "the file has failed";
    m_feeder->Video().DeliverEndOfStream();
    const std::vector<long> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), EC_ERRORABORT), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), EC_COMPLETE), events.end());
    EXPECT_EQ(m_control->Stop(), S_OK);
}

}  // namespace
