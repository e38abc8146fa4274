// The skinned form on real windows: it takes the form's window procedure and gives it back, answers
// the private queries, sizes and paints the frame (skinned, built-in, and below the skin's minimum),
// answers hit tests at real screen points and shapes the window from the skin's mask.
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/SkinBackgroundMessage.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(SkinForm, TakesTheWindowProcedureAndGivesItBack)
{
    THookedForm form(nullptr);
    form.SetBounds(40, 40, 400, 300);
    form.HandleNeeded();
    const TWndMethod original = form.WindowProc;
    auto* skinForm = new TskSkinForm(&form);
    EXPECT_FALSE(form.WindowProc == original);
    EXPECT_EQ(form.Perform(WM_SKINFORM_QUERY), kSkinFormQuerySkinned);

    // A new window keeps the procedure: it belongs to the control, not to the window.
    form.RecreateWnd();
    form.HandleNeeded();
    EXPECT_EQ(::SendMessageW(form.Handle(), WM_SKINFORM_QUERY, 0, 0), kSkinFormQuerySkinned);
    RECT client{};
    ::GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 400 - 6) << "the new window has the built-in frame at once";

    delete skinForm;
    EXPECT_TRUE(form.WindowProc == original);
    form.seen.clear();
    EXPECT_EQ(::SendMessageW(form.Handle(), WM_SKINFORM_QUERY, 0, 0), 0);
    EXPECT_EQ(std::count(form.seen.begin(), form.seen.end(), WM_SKINFORM_QUERY), 1);
}

// The component goes while its form and the form's window are still there.
class TWitnessSkinForm : public TskSkinForm {
public:
    TWitnessSkinForm(TComponent* owner, bool& windowAtEnd) : TskSkinForm(owner), m_windowAtEnd(windowAtEnd) {}
    ~TWitnessSkinForm() override { m_windowAtEnd = Form()->HandleAllocated() && ::IsWindow(Form()->Handle()); }

private:
    bool& m_windowAtEnd;
};

TEST(SkinForm, IsFreedBeforeItsFormsWindow)
{
    bool windowAtEnd = false;
    {
        TForm form(nullptr);
        form.HandleNeeded();
        new TWitnessSkinForm(&form, windowAtEnd);
    }
    EXPECT_TRUE(windowAtEnd);
}

TEST(SkinForm, ChainsToTheShortCutHandlerTheFormHad)
{
    TForm form(nullptr);
    int formHandlerCalls = 0;
    form.OnShortCut = [&](TWMKey&, bool& handled) {
        ++formHandlerCalls;
        handled = true;
    };
    const TShortCutEvent original = form.OnShortCut;
    auto* skinForm = new TskSkinForm(&form);
    TWMKey key{WM_KEYDOWN, 'K', 0, 0};
    EXPECT_TRUE(form.IsShortCut(key));
    EXPECT_EQ(formHandlerCalls, 1) << "the form's handler still runs";

    int ownCalls = 0;
    skinForm->OnShortCut = [&](TWMKey&, bool& handled) {
        ++ownCalls;
        handled = true;
    };
    EXPECT_TRUE(form.IsShortCut(key));
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(formHandlerCalls, 1) << "a shortcut the skinned form handled goes no further";
    delete skinForm;
    EXPECT_TRUE(form.OnShortCut == original);
}

TEST(SkinForm, ThrowsForAnOwnerThatIsNoForm)
{
    TComponent owner(nullptr);
    EXPECT_THROW(TskSkinForm{&owner}, EComponentError);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(SkinForm, AnswersItsQueries)
{
    TSkinnedTestForm f(L"Office2007");
    HWND window = f.form.Handle();
    EXPECT_EQ(::SendMessageW(window, WM_SKINFORM_QUERY, 0, 0), kSkinFormQuerySkinned);
    TMemoryDC memory(f.form.Width(), f.form.Height());
    EXPECT_EQ(::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(memory.dc()), 0), kSkinPaintToDCDone);
    EXPECT_EQ(::SendMessageW(window, WM_SKIN_PAINT_TO_DC, 0, 0), kSkinPaintToDCDone) << "no DC: nothing painted";
    EXPECT_EQ(::SendMessageW(window, WM_SKIN_PAINT_TO_DC_CHECKED, reinterpret_cast<WPARAM>(memory.dc()),
                             kSkinPaintToDCCheck),
              kSkinPaintToDCCheck);
    f.form.seen.clear();
    EXPECT_EQ(::SendMessageW(window, WM_SKIN_PAINT_TO_DC_CHECKED, reinterpret_cast<WPARAM>(memory.dc()), 1), 0);
    EXPECT_EQ(std::count(f.form.seen.begin(), f.form.seen.end(), WM_SKIN_PAINT_TO_DC_CHECKED), 1)
        << "any other check value is passed on";

    // A form the skin says not to skin is left to the system (Wine reports a system after Vista);
    // its window is made anew with the system's caption buttons.
    f.data.SetSkinnableForm(false);
    EXPECT_FALSE(f.skinForm->Skinnable());
    window = f.form.Handle();
    EXPECT_EQ(::SendMessageW(window, WM_SKINFORM_QUERY, 0, 0), kSkinFormQueryNotSkinned);
    EXPECT_EQ(::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(memory.dc()), 0), 0);
}

TEST(SkinForm, AFormLeftToTheSystemGetsItsBorderIconsBack)
{
    TSkinnedTestForm f(L"Default");
    f.skinForm->SetBorderIcons({TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize, TskBorderIcon::biRollUp});
    EXPECT_TRUE(f.form.BorderIcons().Empty());

    f.data.SetSkinnableForm(false);
    EXPECT_EQ(f.form.BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_NE(::GetWindowLongW(f.form.Handle(), GWL_STYLE) & WS_SYSMENU, 0) << "the system menu and caption buttons";

    f.data.SetSkinnableForm(true);
    EXPECT_TRUE(f.form.BorderIcons().Empty());
}

TEST(SkinForm, FrameSizesFollowTheSkin)
{
    TSkinnedTestForm f(L"");
    RECT client{};
    ::GetClientRect(f.form.Handle(), &client);
    EXPECT_EQ(client.right, 400 - 6);
    EXPECT_EQ(client.bottom, 300 - 19 - 6) << "the built-in frame: 3 px and a 19-px caption";
    POINT origin{0, 0};
    ::ClientToScreen(f.form.Handle(), &origin);
    EXPECT_EQ(origin.x - f.form.Left(), 3);
    EXPECT_EQ(origin.y - f.form.Top(), 22);

    f.Load(L"Office2007");  // client rectangle (5, 30, 315, 165) of a 320 x 170 picture
    ::GetClientRect(f.form.Handle(), &client);
    EXPECT_EQ(client.right, 400 - 5 - 5);
    EXPECT_EQ(client.bottom, 300 - 30 - 5);
    EXPECT_EQ(f.skinForm->ClientRectInWindow(), (TRect{5, 30, 395, 295}));

    f.form.SetBounds(f.form.Left(), f.form.Top(), 500, 420);
    ::GetClientRect(f.form.Handle(), &client);
    EXPECT_EQ(client.right, 490);
    EXPECT_EQ(f.skinForm->ClientRectInWindow(), (TRect{5, 30, 495, 415}));
}

TEST(SkinForm, HitTestsAtScreenPoints)
{
    TSkinnedTestForm f(L"");
    const HWND window = f.form.Handle();
    auto hit = [&](int x, int y) {
        return ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(f.form.Left() + x, f.form.Top() + y));
    };
    EXPECT_EQ(hit(1, 1), HTTOPLEFT);
    EXPECT_EQ(hit(200, 1), HTTOP);
    EXPECT_EQ(hit(398, 298), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(150, 12), HTCAPTION);
    EXPECT_EQ(hit(200, 150), HTCLIENT);
    EXPECT_EQ(hit(390, 12), HTOBJECT) << "the close button";

    f.Load(L"Office2007");
    EXPECT_EQ(hit(200, 150), HTCLIENT);
    EXPECT_EQ(hit(150, 12), HTCAPTION);
    EXPECT_EQ(hit(200, 297), HTBOTTOM);
    EXPECT_EQ(hit(1, 150), HTLEFT);
    EXPECT_EQ(hit(1, 1), HTTOPLEFT);
    EXPECT_EQ(hit(398, 298), HTBOTTOMRIGHT);

    f.skinForm->SetSizeable(false);
    EXPECT_EQ(hit(1, 150), HTOBJECT) << "no sizing";
}

TEST(SkinForm, RegionFollowsTheMask)
{
    TSkinnedTestForm f(L"Office2007");
    const HWND window = f.form.Handle();
    TOwnedRegion region(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(::GetWindowRgn(window, region.Get()), SIMPLEREGION) << "no mask: the window's rectangle";
    RECT box{};
    ::GetRgnBox(region.Get(), &box);
    EXPECT_EQ(box.right, 400);
    EXPECT_EQ(box.bottom, 300);

    f.Load(L"Ember");  // shaped: rounded corners from its mask
    ASSERT_EQ(::GetWindowRgn(window, region.Get()), COMPLEXREGION);
    EXPECT_FALSE(::PtInRegion(region.Get(), 0, 0)) << "the rounded-off corner";
    EXPECT_FALSE(::PtInRegion(region.Get(), 399, 299));
    EXPECT_TRUE(::PtInRegion(region.Get(), 200, 150));
    EXPECT_TRUE(::PtInRegion(region.Get(), 200, 1));
    EXPECT_TRUE(::PtInRegion(region.Get(), 200, 298));
    ::GetRgnBox(region.Get(), &box);
    EXPECT_EQ(box.right, 400);

    f.form.SetBounds(f.form.Left(), f.form.Top(), 520, 380);  // the shape follows the size
    ::GetWindowRgn(window, region.Get());
    EXPECT_FALSE(::PtInRegion(region.Get(), 519, 379));
    EXPECT_TRUE(::PtInRegion(region.Get(), 518 - 8, 378 - 8));
    EXPECT_TRUE(f.skinForm->PointInMask({260, 190}));
    EXPECT_FALSE(f.skinForm->PointInMask({0, 0}));

    f.data.ClearAll();
    f.data.Broadcast(WM_SKINDATA_LOADED);
    ASSERT_EQ(::GetWindowRgn(window, region.Get()), SIMPLEREGION) << "without a skin the window is whole again";
}

TEST(SkinForm, AWindowMadeAfterTheSkinLoadedTakesTheSkin)
{
    // The container tells only forms that have a window, so this form misses the load itself.
    TForm form(nullptr);
    form.SetBounds(40, 40, 400, 300);
    TskSkinData data(nullptr);
    auto* skinForm = new TskSkinForm(&form);
    skinForm->SetSkinData(&data);
    data.LoadFromCompressedFile(BuiltSkin(L"Ember"));
    ASSERT_FALSE(form.HandleAllocated());

    form.HandleNeeded();
    EXPECT_TRUE(skinForm->Skinned());
    TOwnedRegion region(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(::GetWindowRgn(form.Handle(), region.Get()), COMPLEXREGION) << "the skin's shape";
    EXPECT_FALSE(::PtInRegion(region.Get(), 0, 0));
    form.DestroyComponents();
}

TEST(SkinForm, AClientSizeSetBeforeTheWindowExistsIsTheOneTheWindowGets)
{
    // Dialogs size themselves while they are built, before anything needs their window.
    for (const wchar_t* skin : {L"", L"Office2007", L"Ember"}) {
        SCOPED_TRACE(testing::Message() << "skin \"" << StringToUtf8(skin) << "\"");
        TForm form(nullptr);
        form.SetBorderStyle(bsDialog);
        form.SetBounds(40, 40, 300, 200);
        TskSkinData data(nullptr);
        if (*skin)
            data.LoadFromCompressedFile(BuiltSkin(skin));
        auto* skinForm = new TskSkinForm(&form);
        skinForm->SetSkinData(&data);
        auto* panel = new TPanel(&form);
        panel->SetParent(&form);
        panel->SetAlign(alClient);
        form.SetClientWidth(378);
        form.SetClientHeight(251);
        ASSERT_FALSE(form.HandleAllocated()) << "measuring the form and its child made no window";

        form.HandleNeeded();
        RECT client{};
        ::GetClientRect(form.Handle(), &client);
        EXPECT_EQ(client.right, 378);
        EXPECT_EQ(client.bottom, 251);
        EXPECT_EQ(panel->Width(), 378) << "the child is aligned to the window's client area";
        EXPECT_EQ(panel->Height(), 251);
        form.DestroyComponents();
    }
}

TEST(SkinForm, RollUpRegionForgetsTheRegionItRemoves)
{
    TSkinnedTestForm f(L"Office2007");  // no roll-up mask
    ASSERT_NE(f.skinForm->RegionHandle(), nullptr);
    f.skinForm->SetRollUpRegion();
    EXPECT_EQ(f.skinForm->RegionHandle(), nullptr);
    TOwnedRegion region(::CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(::GetWindowRgn(f.form.Handle(), region.Get()), ERROR);
}

TEST(SkinForm, BelowTheSkinsMinimumTheFrameIsStillPainted)
{
    TSkinnedTestForm f(L"Office2007");
    f.skinForm->SetMinWidth(600);  // wider than the form: the skin's corners no longer fit
    TMemoryDC memory(f.form.Width(), f.form.Height(), RGB(255, 0, 255));
    ::SendMessageW(f.form.Handle(), WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(memory.dc()), 0);
    EXPECT_NE(memory.Pixel(1, 1), RGB(255, 0, 255)) << "no stale pixels in the frame";
    EXPECT_NE(memory.Pixel(200, 10), RGB(255, 0, 255));
    EXPECT_EQ(memory.Pixel(200, 150), RGB(255, 0, 255)) << "the client is not the frame's";
}

TEST(SkinForm, AFailedSkinLoadLeavesTheBuiltInFramePainting)
{
    TSkinnedTestForm f(L"");
    const String broken = SkinFixture(L"hostile/truncated_stream.skn");
    EXPECT_ANY_THROW(f.data.LoadFromCompressedFile(broken));
    EXPECT_FALSE(f.data.SkinChanging());
    TMemoryDC memory(f.form.Width(), f.form.Height(), RGB(255, 0, 255));
    EXPECT_EQ(::SendMessageW(f.form.Handle(), WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(memory.dc()), 0),
              kSkinPaintToDCDone);
    EXPECT_NE(memory.Pixel(100, 10), RGB(255, 0, 255)) << "the built-in caption is painted";
}

TEST(SkinForm, ActivationFromNCActivate)
{
    TSkinnedTestForm f(L"Office2007");
    const HWND window = f.form.Handle();
    f.Activate(true);
    EXPECT_TRUE(f.skinForm->FormActive());
    EXPECT_EQ(::SendMessageW(window, WM_NCACTIVATE, FALSE, 0), TRUE);
    EXPECT_FALSE(f.skinForm->FormActive());

    // The active and the inactive picture differ in the caption.
    TMemoryDC active(400, 300), inactive(400, 300);
    f.Activate(true);
    ::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(active.dc()), 0);
    f.Activate(false);
    ::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(inactive.dc()), 0);
    EXPECT_NE(active.Pixel(150, 3), inactive.Pixel(150, 3));
}

TEST(SkinForm, AStretchedSkinTellsTheWindowedChildrenThatTheBackgroundChanged)
{
    TSkinnedTestForm f(L"Default");
    ASSERT_TRUE(f.data.FormInfo().stretcheffect);
    auto* child = new TPanel(&f.form);
    child->SetParent(&f.form);
    child->SetBounds(10, 10, 50, 30);
    child->HandleNeeded();
    int notices = 0;
    const TWndMethod childProc = child->WindowProc;
    child->WindowProc = [&](TMessage& message) {
        notices += message.Msg == WM_SKINBKGND_CHANGED;
        childProc(message);
    };
    f.form.SetBounds(f.form.Left(), f.form.Top(), 460, 340);
    EXPECT_GE(notices, 1);
    child->WindowProc = childProc;
}

// The frame as a paint into a black window-sized DC gives it (the client area stays black).
std::vector<std::uint8_t> PaintedFrame(TSkinnedTestForm& f)
{
    const int width = f.form.Width(), height = f.form.Height();
    TMemoryDC memory(width, height);
    ::SendMessageW(f.form.Handle(), WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(memory.dc()), 0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> pixels(std::size_t{4} * width * height);
    ::GetDIBits(memory.dc(), memory.bitmap(), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

TEST(SkinForm, AFramePaintedAgainAfterASizeChangeIsTheOneOfThatSize)
{
    // A form's frame images are kept between paints: a size change must not leave the old ones.
    for (const wchar_t* skin : {L"Office2007", L"Ember"}) {
        TSkinnedTestForm f(skin, 400, 300);
        f.Activate(true);
        const std::vector<std::uint8_t> small = PaintedFrame(f);
        (void)PaintedFrame(f);  // a paint at an unchanged size draws the same
        EXPECT_EQ(PaintedFrame(f), small) << skin;

        f.form.SetBounds(f.form.Left(), f.form.Top(), 460, 340);
        const std::vector<std::uint8_t> large = PaintedFrame(f);
        TSkinnedTestForm fresh(skin, 460, 340);
        fresh.Activate(true);
        EXPECT_EQ(large, PaintedFrame(fresh)) << skin;

        f.Activate(true);
        f.form.SetBounds(f.form.Left(), f.form.Top(), 400, 300);
        EXPECT_EQ(PaintedFrame(f), small) << skin;
    }
}

// A WM_SIZE that keeps the size (the first show sends one) leaves the window the shape it has.
TEST(SkinForm, ASizeMessageAtTheSameSizeKeepsTheShape)
{
    for (const wchar_t* skin : {L"Office2007", L"Ember"}) {
        TSkinnedTestForm f(skin, 400, 300);
        f.form.Show();
        testing_support::PumpPending();
        const HWND window = f.form.Handle();
        TOwnedRegion before(::CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(::GetWindowRgn(window, before.Get()), ERROR) << skin;
        RECT client{};
        ::GetClientRect(window, &client);
        ::SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        TOwnedRegion after(::CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(::GetWindowRgn(window, after.Get()), ERROR) << skin;
        EXPECT_TRUE(::EqualRgn(before.Get(), after.Get())) << skin;
        f.form.SetBounds(f.form.Left(), f.form.Top(), 460, 340);
        ::GetWindowRgn(window, after.Get());
        RECT box{};
        ::GetRgnBox(after.Get(), &box);
        EXPECT_EQ(box.right, 460) << skin << ": a new size still takes a new shape";
    }
}

TEST(SkinForm, CaptionButtonsTakenOffTheFrameLeaveNoTraceOfTheirLastPaint)
{
    // The frame's objects are drawn on a copy of the kept images, never on the kept ones, which the
    // next paint starts from.
    for (const wchar_t* skin : {L"Office2007", L"Ember"}) {
        TSkinnedTestForm f(skin, 400, 300);
        f.Activate(true);
        f.skinForm->SetHideCaptionButtons(true);
        const std::vector<std::uint8_t> bare = PaintedFrame(f);
        f.skinForm->SetHideCaptionButtons(false);
        EXPECT_NE(PaintedFrame(f), bare) << skin << ": the buttons show";
        f.skinForm->SetHideCaptionButtons(true);
        EXPECT_EQ(PaintedFrame(f), bare) << skin;
    }
}

TEST(SkinForm, TheLogoIsPaintedAgainWhenTheSizeChanges)
{
    TSkinnedTestForm f(L"");  // the built-in frame: nothing else repaints the client on a size change
    TBitmap logo;
    logo.SetSize(20, 20);
    logo.Canvas()->Brush()->SetColor(clRed);
    logo.Canvas()->FillRect({0, 0, 20, 20});
    f.skinForm->SetLogoBitMap(&logo);
    f.form.Show();
    testing_support::PumpPending();
    const POINT oldCentre{f.form.ClientWidth() / 2, f.form.ClientHeight() / 2};
    ::ValidateRect(f.form.Handle(), nullptr);
    f.form.SetBounds(f.form.Left(), f.form.Top(), f.form.Width() + 60, f.form.Height() + 40);
    TOwnedRegion update(::CreateRectRgn(0, 0, 0, 0));
    ::GetUpdateRgn(f.form.Handle(), update.Get(), FALSE);
    EXPECT_TRUE(::PtInRegion(update.Get(), oldCentre.x, oldCentre.y)) << "the logo moved away from there";
}

}  // namespace
