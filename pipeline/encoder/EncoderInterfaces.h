#pragma once
// The encoder component's contract with the recorder: the filter's class id and its setup interfaces,
// in the method order the recorder calls them. Every method answers an HRESULT.
#include <windows.h>
#include <unknwn.h>

// {CFD87339-C61F-46CA-B6A1-F87D6B96243E}
inline constexpr CLSID CLSID_VevoduEncoder = {
    0xcfd87339, 0xc61f, 0x46ca, {0xb6, 0xa1, 0xf8, 0x7d, 0x6b, 0x96, 0x24, 0x3e}};

// The frame size, quality, key-frame distance and bit rate of the video stream; each filter has one such
// object, whose values are read when the graph starts.
struct IEncoderVideoSettings : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetWidth(int width) = 0;    // 0: the source's
    virtual HRESULT STDMETHODCALLTYPE SetHeight(int height) = 0;  // 0: the source's
    // Percent; used when the bit rate is 0 (constant quality). The recorder sets 100.
    virtual HRESULT STDMETHODCALLTYPE SetQuality(int percent) = 0;
    // Frames from one key frame to the next; 0 (the recorder's) for one a second.
    virtual HRESULT STDMETHODCALLTYPE SetKeyFrameInterval(int frames) = 0;
    // Bits a second; 0 for constant quality.
    virtual HRESULT STDMETHODCALLTYPE SetBitRate(int bitsPerSecond) = 0;
};
__CRT_UUID_DECL(IEncoderVideoSettings, 0x6dfd50f7, 0x2d3a, 0x4c6e, 0xa7, 0xfc, 0x0b, 0x9c, 0xad, 0x64, 0x1b, 0xba)

// The filter's setup interface {91D3D934-6DEE-42C5-A687-6F81E1162559}. Format codes: 1 MPEG-1 program
// stream, 2 MPEG-2 program stream, 8 MP4, 9 3GP, 13 MPEG-4 in AVI, 16 Flash Video; others E_INVALIDARG.
// Changes while the filter runs answer VFW_E_NOT_STOPPED.
struct IEncoderSetup : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SelectFormat(int formatCode, int reserved) = 0;  // reserved: 0
    // The filter's settings object.
    virtual HRESULT STDMETHODCALLTYPE GetVideoSettings(IEncoderVideoSettings** settings) = 0;
    // E_INVALIDARG for an object that is not this filter's.
    virtual HRESULT STDMETHODCALLTYPE SetVideoSettings(IEncoderVideoSettings* settings) = 0;
};
__CRT_UUID_DECL(IEncoderSetup, 0x91d3d934, 0x6dee, 0x42c5, 0xa6, 0x87, 0x6f, 0x81, 0xe1, 0x16, 0x25, 0x59)
