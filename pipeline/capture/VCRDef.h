#pragma once
// What one recording is: the record the record-setup dialog fills and every stage copies, the
// time-stamp settings, the rules that turn a window into the captured rectangle, and the private
// interface through which the recording controller configures the screen-capture source.
#include <windows.h>
#include <unknwn.h>

#include <string>

// Posted (both parameters 0) by the capture source to its notify window when the recorded window
// has gone; the engine window answers it by stopping the recording.
constexpr UINT WM_STOP_RECORDING = WM_USER + 2000;

// Output formats of the encoder component; a negative code records uncompressed AVI.
enum TVCRFormatCode : int {
    fcNoCompressAvi = -1,
    fcMpeg1 = 1,
    fcMpeg2 = 2,
    fcMpeg4 = 8,
    fc3gp = 9,
    fcMpeg4Avi = 13,
    fcFlv = 16,
};

enum TVCRRecordObject : int {
    roConversationWindow = 0,
    roPickedWindow = 1,
    roFullScreen = 2,
    roRegion = 3,
};

enum TVCROutputType : int {
    otAviMux = 0,
    otEncoder = 3,
};

// Copied whole at every hand-over; the controller keeps its own copy for the recording's life.
struct TVCRRecordSetting {
    int VideoBitrate = 0;
    int FormatCode = fcNoCompressAvi;
    int AudioDeviceIndex = 0;
    GUID VideoCodecClsid = GUID_NULL;
    GUID AudioCodecClsid = GUID_NULL;
    std::wstring VideoCodecName;
    std::wstring AudioCodecName;
    RECT CaptureRect = {};
    bool HasVideoChild = false;
    int SubWidth = 0;
    int SubHeight = 0;
    POINT AnchorPoint = {};
    int AnchorType = -1;  // -1: the whole window; 0..3: the corner AnchorPoint is measured from
    HWND TargetWindow = nullptr;
    HWND PreviewWindow = nullptr;
    int RecordObject = roConversationWindow;
    int PreviewWidth = 0;
    int PreviewHeight = 0;
    int FrameRateIndex = 0;
    int AudioCodecMode = 0;  // with the AVI mux: 0 straight in, 2 through AudioCodecClsid, else no sound
    int OutputType = otAviMux;
    bool CaptureAudio = false;
    int AudioLine1 = 0;
    int AudioLine2 = 0;
    std::wstring OutputFile;
};

#pragma pack(push, 1)
// Packed as the engine window hands it through the source's control interface.
struct TTimeStampSettings {
    bool DisplayTimeStamp;
    COLORREF TimeStampColor;
    bool EnableTimeStampShadow;
    bool DisplayTimeStampBG;
    COLORREF TimeStampBGColor;
    COLORREF TimeStampShadowColor;
};
#pragma pack(pop)

// {C343243F-DB32-4316-BE4E-9843BC4F4F93}
constexpr GUID IID_IVCRSourceControl = {0xC343243F, 0xDB32, 0x4316, {0xBE, 0x4E, 0x98, 0x43, 0xBC, 0x4F, 0x4F, 0x93}};

// The controller's only way into the capture source. The methods return nothing, in this order.
struct IVCRSourceControl : public IUnknown {
    virtual void STDMETHODCALLTYPE SetCaptureWindow(HWND window, int subWidth, int subHeight, POINT anchorPoint,
                                                    int anchorType) = 0;
    virtual void STDMETHODCALLTYPE SetCaptureRect(RECT rect) = 0;
    virtual void STDMETHODCALLTYPE SetFrameRate(int index) = 0;
    virtual void STDMETHODCALLTYPE CaptureDesktop() = 0;
    virtual void STDMETHODCALLTYPE SetNotifyWindow(HWND window) = 0;
    virtual void STDMETHODCALLTYPE SetTimeStamp(TTimeStampSettings settings) = 0;
    virtual void STDMETHODCALLTYPE SetFixedTiming(BOOL on) = 0;
};
__CRT_UUID_DECL(IVCRSourceControl, 0xC343243F, 0xDB32, 0x4316, 0xBE, 0x4E, 0x98, 0x43, 0xBC, 0x4F, 0x4F, 0x93)

// Reads one screen pixel; the capture geometry asks it about conversation windows (replaceable in tests).
using TScreenPixelReader = COLORREF (*)(int x, int y);
COLORREF ReadScreenPixel(int x, int y);

// The video area of a window rectangle. With the top-right anchor, a white pixel where the video
// area's frame should be means the messenger shows a wider layout: the area moves 24 pixels left.
RECT VideoSubRect(const RECT& r, int width, int height, POINT anchor, int anchorType,
                  TScreenPixelReader readPixel = ReadScreenPixel);
// Width and height cut toward zero to multiples of 8, as the encoders need.
RECT AlignSize8(const RECT& r);
// The screen rectangle of the desktop's "Progman" window, else of the desktop window.
RECT DesktopRect();
