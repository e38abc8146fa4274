#pragma once
// The preview renderer at the preview branch of every capture graph: accepts 24-bit RGB video and
// paints each sample at its time into its own window, which the recording controller makes a child
// of the main form's preview panel through IVideoWindow.
#include "pipeline/capture/FrmRenderer.h"
#include "pipeline/framework/MFBaseDispatch.h"
#include "pipeline/framework/MFBaseVideoRenderer.h"

#include <windows.h>
#include <strmif.h>
#include <control.h>
#include <amvideo.h>

#include <atomic>
#include <memory>

// {4948D047-101D-4C3F-9299-DEEC2E3BD592}
constexpr CLSID CLSID_VCRVideoRenderer = {0x4948D047, 0x101D, 0x4C3F, {0x92, 0x99, 0xDE, 0xEC, 0x2E, 0x3B, 0xD5, 0x92}};

class TVideoRenderer : public TMFBaseVideoRenderer,
                       public TMFImplements<TVideoRenderer, IVideoWindow, IBasicVideo2, IAMFilterMiscFlags> {
public:
    // GUI thread: the window is made here and belongs to this thread.
    TVideoRenderer(String name, HRESULT* result, IUnknown* outer);
    ~TVideoRenderer() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT SetMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT DoRenderSample(IMediaSample* sample) override;
    void OnReceiveFirstSample(IMediaSample* sample) override;
    HRESULT Active() override;

    TfrmRenderer* Form() const { return m_form.get(); }

    // IAMFilterMiscFlags
    ULONG STDMETHODCALLTYPE GetMiscFlags() override;

    // IDispatch, for IVideoWindow's type information
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

    // IVideoWindow (VideoRendererWindow.cpp)
    HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override;
    HRESULT STDMETHODCALLTYPE get_Caption(BSTR* caption) override;
    HRESULT STDMETHODCALLTYPE put_WindowStyle(LONG style) override;
    HRESULT STDMETHODCALLTYPE get_WindowStyle(LONG* style) override;
    HRESULT STDMETHODCALLTYPE put_WindowStyleEx(LONG style) override;
    HRESULT STDMETHODCALLTYPE get_WindowStyleEx(LONG* style) override;
    HRESULT STDMETHODCALLTYPE put_AutoShow(LONG autoShow) override;
    HRESULT STDMETHODCALLTYPE get_AutoShow(LONG* autoShow) override;
    HRESULT STDMETHODCALLTYPE put_WindowState(LONG state) override;
    HRESULT STDMETHODCALLTYPE get_WindowState(LONG* state) override;
    HRESULT STDMETHODCALLTYPE put_BackgroundPalette(LONG palette) override;
    HRESULT STDMETHODCALLTYPE get_BackgroundPalette(LONG* palette) override;
    HRESULT STDMETHODCALLTYPE put_Visible(LONG visible) override;
    HRESULT STDMETHODCALLTYPE get_Visible(LONG* visible) override;
    HRESULT STDMETHODCALLTYPE put_Left(LONG left) override;
    HRESULT STDMETHODCALLTYPE get_Left(LONG* left) override;
    HRESULT STDMETHODCALLTYPE put_Width(LONG width) override;
    HRESULT STDMETHODCALLTYPE get_Width(LONG* width) override;
    HRESULT STDMETHODCALLTYPE put_Top(LONG top) override;
    HRESULT STDMETHODCALLTYPE get_Top(LONG* top) override;
    HRESULT STDMETHODCALLTYPE put_Height(LONG height) override;
    HRESULT STDMETHODCALLTYPE get_Height(LONG* height) override;
    HRESULT STDMETHODCALLTYPE put_Owner(OAHWND owner) override;
    HRESULT STDMETHODCALLTYPE get_Owner(OAHWND* owner) override;
    HRESULT STDMETHODCALLTYPE put_MessageDrain(OAHWND drain) override;
    HRESULT STDMETHODCALLTYPE get_MessageDrain(OAHWND* drain) override;
    HRESULT STDMETHODCALLTYPE get_BorderColor(LONG* color) override;
    HRESULT STDMETHODCALLTYPE put_BorderColor(LONG color) override;
    HRESULT STDMETHODCALLTYPE get_FullScreenMode(LONG* mode) override;
    HRESULT STDMETHODCALLTYPE put_FullScreenMode(LONG mode) override;
    HRESULT STDMETHODCALLTYPE SetWindowForeground(LONG focus) override;
    HRESULT STDMETHODCALLTYPE NotifyOwnerMessage(OAHWND window, LONG msg, LONG_PTR wparam, LONG_PTR lparam) override;
    HRESULT STDMETHODCALLTYPE SetWindowPosition(LONG left, LONG top, LONG width, LONG height) override;
    HRESULT STDMETHODCALLTYPE GetWindowPosition(LONG* left, LONG* top, LONG* width, LONG* height) override;
    HRESULT STDMETHODCALLTYPE GetMinIdealImageSize(LONG* width, LONG* height) override;
    HRESULT STDMETHODCALLTYPE GetMaxIdealImageSize(LONG* width, LONG* height) override;
    HRESULT STDMETHODCALLTYPE GetRestorePosition(LONG* left, LONG* top, LONG* width, LONG* height) override;
    HRESULT STDMETHODCALLTYPE HideCursor(LONG hide) override;
    HRESULT STDMETHODCALLTYPE IsCursorHidden(LONG* hidden) override;

    // IBasicVideo2 (VideoRendererBasicVideo.cpp)
    HRESULT STDMETHODCALLTYPE get_AvgTimePerFrame(REFTIME* time) override;
    HRESULT STDMETHODCALLTYPE get_BitRate(LONG* rate) override;
    HRESULT STDMETHODCALLTYPE get_BitErrorRate(LONG* rate) override;
    HRESULT STDMETHODCALLTYPE get_VideoWidth(LONG* width) override;
    HRESULT STDMETHODCALLTYPE get_VideoHeight(LONG* height) override;
    HRESULT STDMETHODCALLTYPE put_SourceLeft(LONG) override;
    HRESULT STDMETHODCALLTYPE get_SourceLeft(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_SourceWidth(LONG) override;
    HRESULT STDMETHODCALLTYPE get_SourceWidth(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_SourceTop(LONG) override;
    HRESULT STDMETHODCALLTYPE get_SourceTop(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_SourceHeight(LONG) override;
    HRESULT STDMETHODCALLTYPE get_SourceHeight(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_DestinationLeft(LONG) override;
    HRESULT STDMETHODCALLTYPE get_DestinationLeft(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_DestinationWidth(LONG) override;
    HRESULT STDMETHODCALLTYPE get_DestinationWidth(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_DestinationTop(LONG) override;
    HRESULT STDMETHODCALLTYPE get_DestinationTop(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_DestinationHeight(LONG) override;
    HRESULT STDMETHODCALLTYPE get_DestinationHeight(LONG*) override;
    HRESULT STDMETHODCALLTYPE SetSourcePosition(LONG, LONG, LONG, LONG) override;
    HRESULT STDMETHODCALLTYPE GetSourcePosition(LONG*, LONG*, LONG*, LONG*) override;
    HRESULT STDMETHODCALLTYPE SetDefaultSourcePosition() override;
    HRESULT STDMETHODCALLTYPE SetDestinationPosition(LONG, LONG, LONG, LONG) override;
    HRESULT STDMETHODCALLTYPE GetDestinationPosition(LONG*, LONG*, LONG*, LONG*) override;
    HRESULT STDMETHODCALLTYPE SetDefaultDestinationPosition() override;
    HRESULT STDMETHODCALLTYPE GetVideoSize(LONG* width, LONG* height) override;
    HRESULT STDMETHODCALLTYPE GetVideoPaletteEntries(LONG, LONG, LONG*, LONG*) override;
    HRESULT STDMETHODCALLTYPE GetCurrentImage(LONG*, LONG*) override;
    HRESULT STDMETHODCALLTYPE IsUsingDefaultSource() override;
    HRESULT STDMETHODCALLTYPE IsUsingDefaultDestination() override;
    HRESULT STDMETHODCALLTYPE GetPreferredAspectRatio(LONG*, LONG*) override;

private:
    // VFW_E_NOT_CONNECTED until the input pin is connected: every IVideoWindow and IBasicVideo
    // method answers that first.
    HRESULT CheckConnected();
    // What the methods we do not serve answer: not connected first, else E_NOTIMPL.
    HRESULT NotImplemented();
    enum TWindowPart { wpLeft, wpTop, wpWidth, wpHeight };
    // Replaces one of the window's left, top, width and height, in its owner's client coordinates
    // when it has one.
    HRESULT MoveWindowPart(TWindowPart part, LONG value);
    HWND Window() { return m_form->Handle(); }

    std::unique_ptr<TfrmRenderer> m_form;
    TMFBaseDispatch m_dispatch;
    std::atomic<bool> m_autoShow{true};
    VIDEOINFOHEADER m_format = {};
};
