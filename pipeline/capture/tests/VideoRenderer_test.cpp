#include "pipeline/capture/VideoRenderer.h"

#include <gtest/gtest.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <functional>

#include <control.h>

#include <wrl/client.h>

#include "pipeline/framework/MFMediaType.h"
#include "pipeline/capture/VCRPin.h"
#include "pipeline/capture/VCRSource.h"
#include "pipeline/capture/tests/CaptureTestSupport.h"
#include "pipeline/framework/tests/TestDoubles.h"
#include "testing/FakeMessenger.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

using Microsoft::WRL::ComPtr;
using namespace capture_test;
using testing_support::PumpUntil;
using testing_support::TFakeMessenger;
using testing_support::TTestWindow;

namespace {

constexpr LONG kPreviewStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct TRendererHolder {
    TRendererHolder()
    {
        HRESULT hr = E_FAIL;
        Renderer = new TVideoRenderer(L"Video Render", &hr, nullptr);
        Filter = static_cast<IBaseFilter*>(Renderer);
        Filter->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(Window.GetAddressOf()));
        Filter->QueryInterface(IID_IBasicVideo2, reinterpret_cast<void**>(Video.GetAddressOf()));
    }
    TVideoRenderer* Renderer;
    ComPtr<IBaseFilter> Filter;
    ComPtr<IVideoWindow> Window;
    ComPtr<IBasicVideo2> Video;
};

}  // namespace

TEST(VideoRenderer, AcceptsOnlyRgb24WithAVideoInfoFormat)
{
    TRendererHolder holder;
    HRESULT hr = E_FAIL;
    auto* source = new TVCRSource(L"VCR Source", nullptr, &hr, 64, 48);
    ComPtr<IBaseFilter> sourceFilter = static_cast<IBaseFilter*>(source);
    const struct {
        int position;
        HRESULT expected;
    } cases[] = {{0, E_INVALIDARG}, {1, S_OK}, {2, E_INVALIDARG}, {3, E_INVALIDARG}, {4, E_INVALIDARG}};
    for (const auto& c : cases) {
        TMFMediaType type;
        ASSERT_EQ(S_OK, source->Pin()->GetMediaType(c.position, &type));
        EXPECT_EQ(c.expected, holder.Renderer->CheckMediaType(&type)) << c.position;
        if (c.position == 1) {
            type.formattype = FORMAT_VideoInfo2;
            EXPECT_EQ(E_INVALIDARG, holder.Renderer->CheckMediaType(&type));
        }
    }
    EXPECT_EQ(E_POINTER, holder.Renderer->CheckMediaType(nullptr));
    ComPtr<IAMFilterMiscFlags> flags;
    ASSERT_EQ(S_OK, holder.Filter->QueryInterface(IID_IAMFilterMiscFlags, reinterpret_cast<void**>(flags.GetAddressOf())));
    EXPECT_EQ(static_cast<ULONG>(AM_FILTER_MISC_FLAGS_IS_RENDERER), flags->GetMiscFlags());
}

TEST(VideoRenderer, EveryWindowAndVideoMethodWantsAConnectionFirst)
{
    TRendererHolder holder;
    LONG value = 0;
    LONG a = 0, b = 0, c = 0, d = 0;
    OAHWND window = 0;
    REFTIME time = 0;
    IVideoWindow* w = holder.Window.Get();
    IBasicVideo2* v = holder.Video.Get();
    const std::function<HRESULT()> calls[] = {
        [&] { return w->put_WindowStyle(kPreviewStyle); },
        [&] { return w->get_WindowStyle(&value); },
        [&] { return w->put_Owner(0); },
        [&] { return w->get_Visible(&value); },
        [&] { return w->SetWindowPosition(0, 0, 10, 10); },
        [&] { return w->GetMinIdealImageSize(&a, &b); },
        [&] { return w->get_MessageDrain(&window); },
        [&] { return w->put_BorderColor(0); },      // not served, yet the connection comes first
        [&] { return w->HideCursor(-1); },
        [&] { return v->get_AvgTimePerFrame(&time); },
        [&] { return v->GetVideoSize(&a, &b); },
        [&] { return v->GetSourcePosition(&a, &b, &c, &d); },
        [&] { return v->GetPreferredAspectRatio(&a, &b); },
    };
    for (size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(VFW_E_NOT_CONNECTED, calls[i]()) << i;
}

// Our source into the preview renderer in the platform's filter graph, the preview inside a host.
class PreviewGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SetCursorPos(1270, 1010);
        ::SetWindowPos(m_host.Handle(), HWND_TOPMOST, 700, 560, 500, 400, SWP_SHOWWINDOW);
        ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_graph)));
        ASSERT_EQ(S_OK, m_graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(m_control.GetAddressOf())));
        HRESULT hr = E_FAIL;
        m_source = new TVCRSource(L"VCR Source", nullptr, &hr, 312, 232);
        m_sourceFilter = static_cast<IBaseFilter*>(m_source);
        ASSERT_EQ(S_OK, m_graph->AddFilter(m_sourceFilter.Get(), L"VCRSource"));
        ASSERT_EQ(S_OK, m_graph->AddFilter(m_renderer.Filter.Get(), L"VCRRender"));
        ComPtr<IPin> out, in;
        ASSERT_EQ(S_OK, m_sourceFilter->FindPin(L"Out", &out));
        ASSERT_EQ(S_OK, m_renderer.Filter->FindPin(L"In", &in));
        ASSERT_EQ(S_OK, m_graph->Connect(out.Get(), in.Get()));
    }
    void TearDown() override
    {
        if (m_control)
            m_control->Stop();
    }

    TTestWindow m_host{L"preview host", WS_POPUP | WS_VISIBLE};
    TRendererHolder m_renderer;
    ComPtr<IGraphBuilder> m_graph;
    ComPtr<IMediaControl> m_control;
    TVCRSource* m_source = nullptr;
    ComPtr<IBaseFilter> m_sourceFilter;
};

TEST_F(PreviewGraph, StylesAndPlaceAreSetAsTheControllerSetsThem)
{
    IVideoWindow* w = m_renderer.Window.Get();
    ASSERT_EQ(S_OK, w->put_Owner(reinterpret_cast<OAHWND>(m_host.Handle())));
    OAHWND owner = 0;
    ASSERT_EQ(S_OK, w->get_Owner(&owner));
    EXPECT_EQ(m_host.Handle(), reinterpret_cast<HWND>(owner));
    EXPECT_EQ(S_OK, w->put_WindowStyle(kPreviewStyle));
    EXPECT_EQ(E_INVALIDARG, w->put_WindowStyle(kPreviewStyle | WS_VSCROLL));
    LONG style = 0;
    ASSERT_EQ(S_OK, w->get_WindowStyle(&style));
    EXPECT_EQ(kPreviewStyle, style & (kPreviewStyle | WS_VSCROLL | WS_POPUP));

    LONG exStyle = 0, exAfter = 0;
    ASSERT_EQ(S_OK, w->get_WindowStyleEx(&exStyle));
    EXPECT_EQ(S_OK, w->put_WindowStyleEx(WS_EX_TOPMOST));
    ASSERT_EQ(S_OK, w->get_WindowStyleEx(&exAfter));
    EXPECT_EQ(exStyle, exAfter);

    ASSERT_EQ(S_OK, w->SetWindowPosition(10, 20, 400, 300));
    LONG left, top, width, height;
    ASSERT_EQ(S_OK, w->GetWindowPosition(&left, &top, &width, &height));
    EXPECT_EQ(400, width);
    EXPECT_EQ(300, height);
    EXPECT_EQ(700 + 10, left);  // reported in screen coordinates
    ASSERT_EQ(S_OK, w->put_Width(200));
    ASSERT_EQ(S_OK, w->GetWindowPosition(&left, &top, &width, &height));
    EXPECT_EQ(200, width);
    EXPECT_EQ(700 + 10, left);  // the other values stay, in the owner's coordinates

    LONG videoWidth = 0, videoHeight = 0;
    ASSERT_EQ(S_OK, m_renderer.Video->GetVideoSize(&videoWidth, &videoHeight));
    EXPECT_EQ(312, videoWidth);
    EXPECT_EQ(232, videoHeight);
    EXPECT_EQ(VFW_E_WRONG_STATE, w->GetMinIdealImageSize(&videoWidth, &videoHeight));
    EXPECT_EQ(E_NOTIMPL, w->put_BorderColor(0));
}

TEST_F(PreviewGraph, PaintsFramesStretchedIntoItsHostWhileRecording)
{
    constexpr COLORREF kBlock = RGB(200, 40, 40);
    TFakeMessenger window(L"IMWindowClass", {40, 700, 352, 932}, RGB(0, 96, 0), kBlock, {40, 60, 140, 160});
    ASSERT_TRUE(window.WaitUntilShown());
    m_source->SetCaptureWindow(window.Handle(), 0, 0, {0, 0}, -1);
    m_source->SetFixedTiming(TRUE);
    IVideoWindow* w = m_renderer.Window.Get();
    ASSERT_EQ(S_OK, w->put_Owner(reinterpret_cast<OAHWND>(m_host.Handle())));
    ASSERT_EQ(S_OK, w->put_WindowStyle(kPreviewStyle));
    ASSERT_EQ(S_OK, w->SetWindowPosition(0, 0, 400, 300));

    ASSERT_TRUE(SUCCEEDED(m_control->Run()));
    TfrmRenderer* form = m_renderer.Renderer->Form();
    ASSERT_TRUE(PumpUntil([&] { return form->FramesPainted() >= 6; }));
    LONG visible = 0;
    ASSERT_EQ(S_OK, w->get_Visible(&visible));
    EXPECT_EQ(-1, visible);  // shown by the start of streaming
    LONG width = 0, height = 0;
    EXPECT_EQ(S_OK, w->GetMinIdealImageSize(&width, &height));
    EXPECT_EQ(320, width);

    // The block at (40..140, 60..160) of a 312 x 232 picture lands at 400/312 and 300/232 of that.
    HDC dc = ::GetDC(form->Handle());
    const COLORREF inside = ::GetPixel(dc, 115, 142);
    const COLORREF outside = ::GetPixel(dc, 350, 260);
    ::ReleaseDC(form->Handle(), dc);
    EXPECT_TRUE(NearColor(kBlock, inside, 24)) << std::hex << inside;
    EXPECT_TRUE(NearColor(RGB(0, 96, 0), outside, 24)) << std::hex << outside;
}
