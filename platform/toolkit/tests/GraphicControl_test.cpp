#include "toolkit/controls/GraphicControl.h"

#include "toolkit/controls/Bevel.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/tests/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

using core_test::ColorNear;
using core_test::THost;
using core_test::TSwatch;

// A 32-bit memory DC standing for any DC a control may be asked to paint into.
class TMemoryPicture {
public:
    TMemoryPicture(int width, int height) : m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_old = ::SelectObject(m_dc.Get(), m_bitmap.Get());
        const TOwnedBrush grey(::CreateSolidBrush(RGB(1, 2, 3)));
        const RECT all{0, 0, width, height};
        ::FillRect(m_dc.Get(), &all, grey.Get());
    }
    ~TMemoryPicture() { ::SelectObject(m_dc.Get(), m_old); }
    HDC Dc() const { return m_dc.Get(); }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc.Get(), x, y); }

private:
    TOwnedDC m_dc;
    TOwnedBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};

constexpr COLORREF kUntouched = RGB(1, 2, 3);

class PaintingTest : public testing::Test {
protected:
    PaintingTest() : host(window)
    {
        panel = new TPanel(&host);
        panel->SetParent(&host);
        panel->SetBounds(10, 10, 120, 80);
        panel->SetBevelOuter(bvNone);
        panel->SetColor(clRed);
        below = new TSwatch(&host, clBlue);
        below->SetParent(panel);
        below->SetBounds(20, 20, 30, 30);
        above = new TSwatch(&host, clLime);
        above->SetParent(panel);
        above->SetBounds(40, 30, 30, 30);  // overlaps `below`, later in the list: on top
    }
    testing_support::TTestWindow window;
    THost host;
    TPanel* panel;
    TSwatch* below;
    TSwatch* above;
};

TEST_F(PaintingTest, PaintToDrawsTheControlAndItsNonWindowedChildrenAnywhere)
{
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow ? "with a window" : "without a window");
        if (withWindow)
            panel->HandleNeeded();
        TMemoryPicture picture(200, 150);
        panel->PaintTo(picture.Dc(), 5, 7);
        EXPECT_TRUE(ColorNear(picture.At(5 + 2, 7 + 2), RGB(255, 0, 0)));      // the panel itself
        EXPECT_TRUE(ColorNear(picture.At(5 + 25, 7 + 25), RGB(0, 0, 255)));    // the lower child
        EXPECT_TRUE(ColorNear(picture.At(5 + 45, 7 + 35), RGB(0, 255, 0)));    // the overlap: upper child
        EXPECT_EQ(picture.At(4, 6), kUntouched);                               // nothing outside
        EXPECT_EQ(picture.At(5 + 120, 7 + 40), kUntouched);
    }
}

// What a translucent control does to show what lies under it: the parent's background and
// picture, then the non-windowed siblings below it, each at its place relative to the control.
TEST_F(PaintingTest, NonWindowedControlGetsItsParentsPictureIntoAForeignDC)
{
    panel->HandleNeeded();
    TMemoryPicture picture(30, 30);
    const HDC dc = picture.Dc();
    const int saved = ::SaveDC(dc);
    ::SetViewportOrgEx(dc, -above->Left(), -above->Top(), nullptr);
    panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    ::RestoreDC(dc, saved);
    {
        const int savedSibling = ::SaveDC(dc);
        ::SetViewportOrgEx(dc, below->Left() - above->Left(), below->Top() - above->Top(), nullptr);
        ::IntersectClipRect(dc, 0, 0, below->Width(), below->Height());
        below->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
        ::RestoreDC(dc, savedSibling);
    }
    // `above` is at (40, 30); `below` covers (20..50, 20..50): the left-top 10 x 20 of `above`.
    EXPECT_TRUE(ColorNear(picture.At(5, 5), RGB(0, 0, 255)));
    EXPECT_TRUE(ColorNear(picture.At(15, 5), RGB(255, 0, 0)));
    EXPECT_TRUE(ColorNear(picture.At(5, 25), RGB(255, 0, 0)));
}

TEST_F(PaintingTest, NonWindowedControlPaintsOnlyIntoTheDCItIsHanded)
{
    TMemoryPicture picture(60, 60);
    above->Perform(WM_PAINT, reinterpret_cast<WPARAM>(picture.Dc()));
    EXPECT_TRUE(ColorNear(picture.At(0, 0), RGB(0, 255, 0)));  // its own corner at the DC's origin
    EXPECT_TRUE(ColorNear(picture.At(29, 29), RGB(0, 255, 0)));
    EXPECT_EQ(picture.At(31, 31), kUntouched);
    above->Perform(WM_PAINT, 0);  // no DC: nothing to paint into, no error
}

TEST_F(PaintingTest, WindowPrintsItselfForPrintClient)
{
    panel->HandleNeeded();
    TMemoryPicture picture(120, 80);
    ::SendMessageW(panel->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()),
                   PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_TRUE(ColorNear(picture.At(2, 2), RGB(255, 0, 0)));
    EXPECT_TRUE(ColorNear(picture.At(25, 25), RGB(0, 0, 255)));
}

TEST_F(PaintingTest, PrintWithChildrenTakesTheWholePicture)
{
    host.HandleNeeded();
    TMemoryPicture picture(300, 200);
    ::SendMessageW(host.Handle(), WM_PRINT, reinterpret_cast<WPARAM>(picture.Dc()),
                   PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    EXPECT_TRUE(ColorNear(picture.At(5, 5), RGB(255, 255, 255)));           // the host
    EXPECT_TRUE(ColorNear(picture.At(10 + 2, 10 + 2), RGB(255, 0, 0)));     // the child window
    EXPECT_TRUE(ColorNear(picture.At(10 + 45, 10 + 35), RGB(0, 255, 0)));   // and its own children
}

TEST_F(PaintingTest, ScreenPaintOfTheParentDrawsTheChildrenAtTheirPlaces)
{
    ::SetWindowPos(window.Handle(), HWND_TOPMOST, 0, 0, 400, 300, SWP_SHOWWINDOW);
    panel->HandleNeeded();
    ::RedrawWindow(panel->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const HDC dc = ::GetDC(panel->Handle());
    const COLORREF child = ::GetPixel(dc, 45, 35);
    const COLORREF parent = ::GetPixel(dc, 100, 10);
    ::ReleaseDC(panel->Handle(), dc);
    EXPECT_TRUE(ColorNear(child, RGB(0, 255, 0)));
    EXPECT_TRUE(ColorNear(parent, RGB(255, 0, 0)));
}

TEST_F(PaintingTest, BevelDrawsItsEdgesInTheSystemColours)
{
    auto* bevel = new TBevel(&host);
    bevel->SetBounds(0, 0, 20, 20);
    bevel->SetStyle(bsRaised);
    TMemoryPicture picture(20, 20);
    bevel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(picture.Dc()));
    EXPECT_TRUE(ColorNear(picture.At(0, 10), ::GetSysColor(COLOR_BTNHIGHLIGHT)));   // left edge
    EXPECT_TRUE(ColorNear(picture.At(19, 10), ::GetSysColor(COLOR_BTNSHADOW)));     // right edge
    EXPECT_EQ(picture.At(10, 10), kUntouched);                                      // a frame only
}

}  // namespace
