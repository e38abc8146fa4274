#pragma once
// The recorder's steps for the encoder, shared by the graph tests: the filter from "VevoduZidizo.DLL",
// its set-up, and the system's file writer behind it.
#include <strmif.h>
#include <wrl/client.h>

#include <filesystem>

// LoadLibrary by name, DllGetClassObject, CreateInstance, as the recorder does.
HRESULT CreateEncoder(Microsoft::WRL::ComPtr<IBaseFilter>& encoder);
// Format, settings object fetched and handed back, then its values; failures are test failures.
void SetUpEncoder(IBaseFilter* encoder, int formatCode, int width, int height, int bitRate);
// The file writer, added to `graph` and writing to `path`; `writer` stays null on a failure.
void AddFileWriter(IGraphBuilder* graph, const std::filesystem::path& path,
                   Microsoft::WRL::ComPtr<IBaseFilter>& writer);
Microsoft::WRL::ComPtr<IPin> PinNamed(IBaseFilter* filter, const wchar_t* name);
