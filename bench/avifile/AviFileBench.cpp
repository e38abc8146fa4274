// Writes a long plain AVI recording through the AVI multiplexer's file writer: 640 x 480 RGB24 frames at
// 10 a second with 44.1 kHz stereo PCM, until the file holds the gigabytes asked for, into a stream of
// positioned writes on the file writer filter's file. Then writes the same bytes again to another file,
// the references: bare sequential writes, and a seek and a write for each chunk. Prints the seconds of
// each and what was written:
//   avifile_bench.exe PATH GIGABYTES [keep]   (without "keep", the reference's file replaces the AVI)
#include "pipeline/system_filters/AviFileWriter.h"
#include "pipeline/system_filters/WriterFile.h"

#include <windows.h>
#include <mmreg.h>
#include <wrl/client.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr LONG kWidth = 640, kHeight = 480;
constexpr REFERENCE_TIME kFrame = 1'000'000;
constexpr DWORD kSoundBytesPerSecond = 44100 * 4;

TAviStreamInfo Video()
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = kWidth;
    header.biHeight = kHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = kWidth * kHeight * 3;
    TAviStreamInfo info;
    info.Video = true;
    info.Format.assign(reinterpret_cast<const uint8_t*>(&header), reinterpret_cast<const uint8_t*>(&header + 1));
    info.Width = kWidth;
    info.Height = kHeight;
    info.FrameDuration = kFrame;
    return info;
}

TAviStreamInfo Sound()
{
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, kSoundBytesPerSecond, 4, 16, 0};
    TAviStreamInfo info;
    info.Format.assign(reinterpret_cast<const uint8_t*>(&format), reinterpret_cast<const uint8_t*>(&format + 1));
    info.BlockAlign = 4;
    info.BytesPerSecond = kSoundBytesPerSecond;
    return info;
}

// The stream the file writer filter gives a multiplexer, reduced to what the AVI writer calls: a seek and
// a positioned write on the same file.
class TWriterFileStream : public IStream {
public:
    explicit TWriterFileStream(TWriterFile file) : m_file(std::move(file)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IStream && iid != IID_ISequentialStream)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (!left)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* written) override
    {
        const HRESULT hr = m_file.WriteAt(m_position, data, size);
        if (SUCCEEDED(hr))
            m_position += size;
        if (written)
            *written = SUCCEEDED(hr) ? size : 0;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        if (origin != STREAM_SEEK_SET)
            return E_NOTIMPL;
        m_position = ULONGLONG(move.QuadPart);
        if (position)
            position->QuadPart = m_position;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return m_file.Flush(); }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    virtual ~TWriterFileStream() = default;

    TWriterFile m_file;
    ULONGLONG m_position = 0;
    ULONG m_references = 1;
};

ComPtr<IStream> CreateWriterFileStream(const std::wstring& path)
{
    std::optional<TWriterFile> file;
    if (FAILED(TWriterFile::Open(path, true, file)) || !file)
        return nullptr;
    ComPtr<IStream> stream;
    stream.Attach(new TWriterFileStream(std::move(*file)));
    return stream;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: avifile_bench PATH GIGABYTES [keep]\n");
        return 2;
    }
    const std::string narrow = argv[1];
    const std::wstring path(narrow.begin(), narrow.end());
    const double gigabytes = std::atof(argv[2]);
    const bool keep = argc > 3 && std::strcmp(argv[3], "keep") == 0;
    const auto wanted = ULONGLONG(gigabytes * double(1ULL << 30));

    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 3);
    std::vector<uint8_t> sound(kSoundBytesPerSecond / 10);
    for (size_t i = 0; i < sound.size() / 4; ++i) {
        const auto value = int16_t(8000 * std::sin(2 * 3.14159265358979 * 440 * double(i) / 44100));
        for (int channel = 0; channel < 2; ++channel)
            std::memcpy(&sound[i * 4 + size_t(channel) * 2], &value, 2);
    }

    ComPtr<IStream> stream = CreateWriterFileStream(path);
    if (!stream) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    TAviFileWriter writer(stream.Get(), {Video(), Sound()});
    ULONGLONG written = 0;
    long frames = 0;
    for (; written < wanted; ++frames) {
        // The picture changes every frame, as the grab does: its first row holds the frame's number.
        std::memset(frame.data(), frames & 0xff, size_t(kWidth) * 3);
        HRESULT hr = writer.WriteChunk(0, frame.data(), ULONG(frame.size()), true, frames * kFrame);
        if (hr == S_OK)
            hr = writer.WriteChunk(1, sound.data(), ULONG(sound.size()), true, frames * kFrame);
        if (hr != S_OK) {
            std::fprintf(stderr, "the writer refused frame %ld: 0x%08lx\n", frames, static_cast<unsigned long>(hr));
            return 1;
        }
        written += frame.size() + sound.size();
    }
    if (FAILED(writer.Finish())) {
        std::fprintf(stderr, "finishing failed\n");
        return 1;
    }
    stream.Reset();
    const double ours = Seconds(start);
    std::printf("frames %ld\n", frames);
    std::printf("avi_seconds %.2f\n", ours);
    if (keep)
        return 0;

    stream = CreateWriterFileStream(path + L".plain");
    const auto plainStart = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        ULONG done = 0;
        if (FAILED(stream->Write(frame.data(), ULONG(frame.size()), &done)) ||
            FAILED(stream->Write(sound.data(), ULONG(sound.size()), &done))) {
            std::fprintf(stderr, "the plain write failed\n");
            return 1;
        }
    }
    stream->Commit(STGC_DEFAULT);
    stream.Reset();
    std::printf("plain_seconds %.2f\n", Seconds(plainStart));
    stream.Reset();
    stream = CreateWriterFileStream(path + L".plain");
    const auto seekStart = std::chrono::steady_clock::now();
    ULONGLONG at = 0;
    for (long i = 0; i < frames; ++i) {
        for (const auto* data : {&frame, &sound}) {
            LARGE_INTEGER move;
            move.QuadPart = LONGLONG(at);
            ULONG done = 0;
            stream->Seek(move, STREAM_SEEK_SET, nullptr);
            stream->Write(data->data(), ULONG(data->size()), &done);
            at += data->size();
        }
    }
    stream->Commit(STGC_DEFAULT);
    std::printf("seek_write_seconds %.2f\n", Seconds(seekStart));
    ::DeleteFileW((path + L".plain").c_str());
    return 0;
}
