// The skinned form's objects on real windows: made from the skin or as the built-in frame's caption
// buttons, placed at the form's size, lit under the mouse and pressed, and told of activation.
#include "skin/form/tests/SkinFormTesting.h"

#include "rtl/Conversions.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinCaptionObject.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int IndexOf(TskSkinForm& skinForm, const String& idName)
{
    for (int i = 0; i < skinForm.ObjectCount(); ++i)
        if (skinForm.Object(i)->IDName == idName)
            return i;
    return -1;
}

TskSkinStdButtonObject* Button(TskSkinForm& skinForm, const String& idName)
{
    return dynamic_cast<TskSkinStdButtonObject*>(skinForm.Object(IndexOf(skinForm, idName)));
}

// A form shown at (40, 40) and made active, whose cursor the test places (in window coordinates).
struct TActiveSkinnedForm : TSkinnedTestForm {
    explicit TActiveSkinnedForm(const String& skin) : TSkinnedTestForm(skin)
    {
        form.Show();
        testing_support::PumpPending();
        Activate(true);
        skinForm->CursorPos = [this] { return cursor; };
    }
    // WM_NCHITTEST at a window point, with the cursor there.
    LRESULT HitAt(int x, int y)
    {
        MoveTo(x, y);
        return ::SendMessageW(form.Handle(), WM_NCHITTEST, 0, MAKELPARAM(cursor.x, cursor.y));
    }
    void MoveTo(int x, int y) { cursor = {form.Left() + x, form.Top() + y}; }
    void Send(UINT msg, WPARAM hit, int x, int y)
    {
        MoveTo(x, y);
        ::SendMessageW(form.Handle(), msg, hit, MAKELPARAM(cursor.x, cursor.y));
    }
    POINT cursor{};
};

TEST(SkinFormObjects, TheBuiltInFrameHasSixCaptionButtons)
{
    TSkinnedTestForm f(L"");
    ASSERT_EQ(f.skinForm->ObjectCount(), 6);
    const char* names[] = {"closebutton", "maxbutton", "minbutton", "rollupbutton", "sysmenubutton", "traybutton"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(StringToUtf8(f.skinForm->Object(i)->IDName), names[i]);
    EXPECT_FALSE(Button(*f.skinForm, L"traybutton")->Visible) << "biMinimizeToTray is not among the default icons";
    EXPECT_TRUE(Button(*f.skinForm, L"rollupbutton")->Visible);
    TMemoryDC memory(400, 300);
    ::SendMessageW(f.form.Handle(), WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(memory.dc()), 0);
    EXPECT_EQ(Button(*f.skinForm, L"closebutton")->ObjectRect, (TRect{380, 4, 397, 21}));
    EXPECT_EQ(Button(*f.skinForm, L"maxbutton")->ObjectRect, (TRect{363, 4, 380, 21}));
    EXPECT_EQ(Button(*f.skinForm, L"sysmenubutton")->ObjectRect, (TRect{3, 4, 20, 21}));

    f.skinForm->SetBorderIcons({TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize});
    EXPECT_FALSE(Button(*f.skinForm, L"maxbutton")->Visible) << "a button of the built-in frame goes with its icon";
    EXPECT_FALSE(Button(*f.skinForm, L"rollupbutton")->Visible);
    EXPECT_TRUE(Button(*f.skinForm, L"closebutton")->Visible);
}

TEST(SkinFormObjects, SkinObjectsFollowTheFormsSize)
{
    TSkinnedTestForm f(L"Office2007");
    ASSERT_GE(IndexOf(*f.skinForm, L"close"), 0);
    EXPECT_EQ(IndexOf(*f.skinForm, L"popupitem"), -1) << "menu items get no object";
    EXPECT_EQ(Button(*f.skinForm, L"close")->ObjectRect, (TRect{365, 1, 399, 29})) << "the top-right corner moves";
    EXPECT_EQ(Button(*f.skinForm, L"sysmenu")->ObjectRect, (TRect{6, 5, 26, 25})) << "the top-left corner stays";
    f.form.SetBounds(f.form.Left(), f.form.Top(), 600, 300);
    EXPECT_EQ(Button(*f.skinForm, L"close")->ObjectRect, (TRect{565, 1, 599, 29}));
    auto* caption = dynamic_cast<TskSkinCaptionObject*>(f.skinForm->Object(IndexOf(*f.skinForm, L"caption")));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->DefaultCaption);
    EXPECT_EQ(caption->CaptionText, L"Chatvault");

    // The skin's caption buttons come from its buttons picture: one whose icon is left out goes, and
    // the others close up against the right border.
    f.skinForm->SetBorderIcons({TskBorderIcon::biSystemMenu, TskBorderIcon::biMinimize});
    EXPECT_FALSE(Button(*f.skinForm, L"maximize")->Enabled);
    EXPECT_FALSE(Button(*f.skinForm, L"maximize")->Visible);
    EXPECT_EQ(Button(*f.skinForm, L"minimize")->ObjectRect, (TRect{531, 1, 565, 29}));
    f.skinForm->SetHideCaptionButtons(true);
    EXPECT_FALSE(Button(*f.skinForm, L"close")->Enabled);
}

// Each step that makes the system work the frame out again (the show, a skin change, maximize,
// restore, a display change past the form's limits) leaves the frame's layout, its objects, its
// shape and the aligned controls right for the form's size; the show resizes nothing on the way.
TEST(SkinFormObjects, FrameAndControlsFollowEachFrameChange)
{
    TSkinnedTestForm f(L"Office2007");
    auto* bar = new TCustomControl(&f.form);
    bar->SetParent(&f.form);
    bar->SetHeight(30);
    bar->SetAlign(alTop);
    auto* rest = new TCustomControl(&f.form);
    rest->SetParent(&f.form);
    rest->SetAlign(alClient);
    auto expectLaidOut = [&](const char* step) {
        SCOPED_TRACE(step);
        RECT window{};
        ::GetWindowRect(f.form.Handle(), &window);
        const int width = window.right - window.left, height = window.bottom - window.top;
        RECT client{};
        ::GetClientRect(f.form.Handle(), &client);
        POINT origin{0, 0};
        ::ClientToScreen(f.form.Handle(), &origin);
        const TRect clientInWindow{origin.x - window.left, origin.y - window.top,
                                   origin.x - window.left + client.right, origin.y - window.top + client.bottom};
        EXPECT_EQ(f.skinForm->Layout().ClientRectInWindow, clientInWindow) << "the system's client area is the skin's";
        EXPECT_EQ(Button(*f.skinForm, L"close")->ObjectRect.Right, width - 1) << "the caption buttons at the right border";
        TOwnedRegion shape(::CreateRectRgn(0, 0, 0, 0));
        RECT box{};
        if (::GetWindowRgn(f.form.Handle(), shape.Get()) != ERROR) {
            ::GetRgnBox(shape.Get(), &box);
            EXPECT_EQ(box.right, width) << "the shape is of the window's size";
            EXPECT_EQ(box.bottom, height);
        }
        auto bounds = [](const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; };
        EXPECT_EQ(bounds(bar->BoundsRect()), (TRect{0, 0, client.right, 30}));
        EXPECT_EQ(bounds(rest->BoundsRect()), (TRect{0, 30, client.right, client.bottom}));
    };
    f.form.seen.clear();
    f.form.Show();
    testing_support::PumpPending();
    EXPECT_LE(std::count(f.form.seen.begin(), f.form.seen.end(), static_cast<UINT>(WM_SIZE)), 1)
        << "the show works the frame out without resizing the form to and fro";
    expectLaidOut("first show");
    f.Load(L"Ember");
    expectLaidOut("skin change (shaped)");
    f.Load(L"Office2007");
    expectLaidOut("skin change back");
    f.skinForm->SetWindowState(wsMaximized);
    expectLaidOut("maximize");
    f.skinForm->SetWindowState(wsNormal);
    expectLaidOut("restore");
    f.skinForm->SetMaxWidth(f.form.Width() - 50);  // limits that the form is now past
    ::SendMessageW(f.form.Handle(), WM_DISPLAYCHANGE, 32, 0);
    EXPECT_EQ(f.form.Width(), f.skinForm->GetMaxWidth()) << "a form past the new limits shrinks to them";
    expectLaidOut("display change");
}

// A form built in code under a loading scope takes its skin while loading (the container is already
// full) and its border icons after it: the caption buttons follow the icons once loading ends.
TEST(SkinFormObjects, CaptionButtonsFollowTheBorderIconsSetWhileLoading)
{
    TSkinnedTestForm f(L"Office2007");
    TForm dialog(nullptr);
    TskSkinForm* skinForm = nullptr;
    {
        TComponentLoading loading(&dialog);
        skinForm = new TskSkinForm(&dialog);
        skinForm->SetSkinData(&f.data);
        skinForm->SetBorderIcons({TskBorderIcon::biSystemMenu});
        loading.Finish();
    }
    EXPECT_TRUE(Button(*skinForm, L"sysmenu")->Visible);
    EXPECT_TRUE(Button(*skinForm, L"close")->Visible);
    EXPECT_FALSE(Button(*skinForm, L"minimize")->Visible);
    EXPECT_FALSE(Button(*skinForm, L"maximize")->Visible);
    dialog.DestroyComponents();
}

TEST(SkinFormObjects, CaptionButtonsLightUnderTheMouseAndGoOutWhenItLeaves)
{
    TActiveSkinnedForm f(L"Office2007");
    const int close = IndexOf(*f.skinForm, L"close");
    ASSERT_TRUE(f.skinForm->IsFormActive());
    EXPECT_EQ(f.HitAt(380, 14), HTOBJECT);
    EXPECT_EQ(f.skinForm->ActiveObject(), close);
    EXPECT_TRUE(Button(*f.skinForm, L"close")->Active);
    EXPECT_TRUE(f.skinForm->MouseTimer()->Enabled());

    f.MoveTo(310, 14);  // onto the minimize button, found by the mouse timer's tick
    f.skinForm->MouseTimerTick();
    EXPECT_EQ(f.skinForm->ActiveObject(), IndexOf(*f.skinForm, L"minimize"));
    EXPECT_FALSE(Button(*f.skinForm, L"close")->Active);

    f.MoveTo(200, 150);  // into the client area: the hover ends
    f.skinForm->MouseTimerTick();
    EXPECT_EQ(f.skinForm->ActiveObject(), -1);
    EXPECT_FALSE(Button(*f.skinForm, L"minimize")->Active);

    f.cursor = {2000, 2000};  // off the form: the timer stops
    f.skinForm->MouseTimerTick();
    EXPECT_FALSE(f.skinForm->MouseTimer()->Enabled());
}

TEST(SkinFormObjects, AnInactiveFormLightsNothing)
{
    TActiveSkinnedForm f(L"Office2007");
    f.Activate(false);
    EXPECT_FALSE(f.skinForm->IsFormActive());
    EXPECT_EQ(f.HitAt(380, 14), HTOBJECT);
    EXPECT_EQ(f.skinForm->ActiveObject(), -1);
    EXPECT_FALSE(Button(*f.skinForm, L"close")->Active);
}

TEST(SkinFormObjects, APressRunsTheCommandOnlyWhereItIsReleased)
{
    TActiveSkinnedForm f(L"Office2007");
    std::vector<TStdCommand> commands;
    f.skinForm->OnObjectCommand = [&](TStdCommand command, bool& cancel) {
        commands.push_back(command);
        cancel = true;  // the form stays as it is
    };
    const int minimize = IndexOf(*f.skinForm, L"minimize");
    f.HitAt(310, 14);
    f.Send(WM_NCLBUTTONDOWN, HTOBJECT, 310, 14);
    EXPECT_EQ(f.skinForm->CaptureObject(), minimize);
    EXPECT_TRUE(Button(*f.skinForm, L"minimize")->Down());

    // Over another button while pressed: it does not light.
    f.MoveTo(380, 14);
    f.skinForm->MouseTimerTick();
    EXPECT_EQ(f.skinForm->ActiveObject(), -1);
    EXPECT_FALSE(Button(*f.skinForm, L"close")->Active);
    f.Send(WM_NCLBUTTONUP, HTOBJECT, 380, 14);
    EXPECT_EQ(f.skinForm->CaptureObject(), -1);
    EXPECT_TRUE(commands.empty()) << "released elsewhere: no command";
    EXPECT_FALSE(Button(*f.skinForm, L"minimize")->Down());

    f.MoveTo(310, 14);
    f.skinForm->MouseTimerTick();
    f.Send(WM_NCLBUTTONDOWN, HTOBJECT, 310, 14);
    f.Send(WM_NCLBUTTONUP, HTOBJECT, 310, 14);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], cmMinimize);
}

TEST(SkinFormObjects, AnObjectsFailureOnReleaseIsReported)
{
    TActiveSkinnedForm f(L"Office2007");
    std::vector<String> reported;
    Application->OnException = [&](TObject*, const Exception& error) { reported.push_back(error.Message()); };
    f.skinForm->OnObjectCommand = [](TStdCommand, bool&) { throw EInvalidOperation(L"the command failed"); };
    f.HitAt(310, 14);
    f.Send(WM_NCLBUTTONDOWN, HTOBJECT, 310, 14);
    f.Send(WM_NCLBUTTONUP, HTOBJECT, 310, 14);
    Application->OnException = nullptr;
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], L"the command failed");
    EXPECT_EQ(f.skinForm->CaptureObject(), -1);
}

TEST(SkinFormObjects, ActivationReachesTheCaptionAndTheEvents)
{
    TActiveSkinnedForm f(L"Office2007");
    std::vector<bool> events;  // true: OnActivate
    f.skinForm->OnActivate = [&](TObject*) { events.push_back(true); };
    f.skinForm->OnDeActivate = [&](TObject*) { events.push_back(false); };
    f.HitAt(380, 14);
    ASSERT_NE(f.skinForm->ActiveObject(), -1);
    f.Activate(false);
    EXPECT_EQ(f.skinForm->ActiveObject(), -1) << "the hover ends with the activation";
    EXPECT_FALSE(f.skinForm->FormActive());
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.back()) << "the last word is the form's state once the system is done";
    f.Activate(true);
    EXPECT_TRUE(events.back());
}

}  // namespace
