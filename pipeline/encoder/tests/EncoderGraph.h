#pragma once
// The recorder's steps for the encoder, shared by the graph tests: the filter from "VevoduZidizo.DLL",
// its set-up, and the system's file writer behind it.
#include <strmif.h>
#include <wrl/client.h>

#include <filesystem>

class TFeeder;

// A new filter graph holding, as "VCRSource", a feeder of bottom-up RGB video whose sound pin stays unused,
// as the capture source feeds the recorder's graph. Null after a test failure.
TFeeder* NewGraphWithVideoFeeder(Microsoft::WRL::ComPtr<IGraphBuilder>& graph, const GUID& subtype, int bits,
                                 int width, int height, REFERENCE_TIME frameDuration);
// LoadLibrary by name, DllGetClassObject, CreateInstance, as the recorder does.
HRESULT CreateEncoder(Microsoft::WRL::ComPtr<IBaseFilter>& encoder);
// Format, settings object fetched and handed back, then its values; failures are test failures.
void SetUpEncoder(IBaseFilter* encoder, int formatCode, int width, int height, int bitRate);
// A new filter graph holding the encoder as the recorder names it, set up; failures are test failures.
void NewGraphWithEncoder(Microsoft::WRL::ComPtr<IGraphBuilder>& graph, Microsoft::WRL::ComPtr<IBaseFilter>& encoder,
                         int formatCode, int width, int height, int bitRate);
// The folder's file writer, added to `graph` and writing to `path`; `writer` stays null on a failure.
void AddFileWriter(IGraphBuilder* graph, const std::filesystem::path& path,
                   Microsoft::WRL::ComPtr<IBaseFilter>& writer);
Microsoft::WRL::ComPtr<IPin> PinNamed(IBaseFilter* filter, const wchar_t* name);

// The recorder's output formats and what ffprobe must find in their files.
struct TRecorderFormat {
    int Code;
    const char* Extension;  // the one the program gives the file
    int BitRate;  // the recorder's for a 320 x 240 capture
    const char* Container;  // ffprobe's names
    const char* VideoCodec;
    const char* AudioCodec;
    int FramesPerSourceFrame;  // MPEG-1 and MPEG-2 run at 30 frames a second whatever the source's rate
};
extern const TRecorderFormat kRecorderFormats[6];
