// The skinned form's window states on a real window: minimize, maximize and restore, the minimized
// forms' row, roll-up, the caption's double click, docking while moved, the first placement, the
// fade-in on its timer, the tray round trip, and the control walk of a skin change.
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/tests/SkinFormTesting.h"

#include "skin/form/SkinControlWalk.h"
#include "skin/form/SkinFormTray.h"
#include "skin/pixels/SkinImages.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/controls/GraphicControl.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

namespace {

RECT WorkArea(HWND window)
{
    RECT area{};
    GetMonitorWorkArea(window, true, area);
    return area;
}

RECT Bounds(const TForm& form) { return form.BoundsRect(); }

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(SkinFormStates, MinimizeMaximizeAndRestoreMoveTheFormThemselves)
{
    TSkinnedTestForm f(L"Default");
    f.form.Show();
    const RECT original = Bounds(f.form);
    const RECT work = WorkArea(f.form.Handle());

    f.skinForm->SetWindowState(wsMinimized);
    EXPECT_EQ(f.skinForm->FormState(), wsMinimized);
    EXPECT_EQ(f.form.Width(), f.skinForm->GetMinWidth());
    EXPECT_EQ(f.form.Height(), f.skinForm->GetMinHeight());  // the caption only
    EXPECT_EQ(f.form.Left(), work.left);
    EXPECT_EQ(f.form.Top(), work.bottom - f.form.Height());

    f.skinForm->SetWindowState(wsNormal);
    EXPECT_TRUE(Bounds(f.form) == original);
    EXPECT_EQ(f.skinForm->RestoreBounds(), (TRect{}));

    f.skinForm->SetWindowState(wsMaximized);
    const RECT maximized = Bounds(f.form);
    EXPECT_LE(maximized.left - work.left, 1);
    EXPECT_LE(work.right - maximized.right, 1);
    EXPECT_LE(work.bottom - maximized.bottom, 1);
    EXPECT_GT(f.form.Width(), 400);
    // A maximized form cannot be dragged: its place stays.
    RECT moving{maximized.left + 50, maximized.top + 40, maximized.right + 50, maximized.bottom + 40};
    ::SendMessageW(f.form.Handle(), WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&moving));
    EXPECT_EQ(moving.left, maximized.left);
    EXPECT_EQ(moving.top, maximized.top);
    f.skinForm->SetWindowState(wsNormal);
    EXPECT_TRUE(Bounds(f.form) == original);
}

TEST(SkinFormStates, AMaximizedFormTakesTheNewAreaWhenTheDisplayChanges)
{
    TSkinnedTestForm f(L"Default");
    f.form.Show();
    f.skinForm->SetWindowState(wsMaximized);
    const RECT maximized = Bounds(f.form);
    // Bounds a larger screen left behind; the system does not move a form it does not see maximised.
    const UINT changes[][2] = {{WM_DISPLAYCHANGE, 32}, {WM_SETTINGCHANGE, SPI_SETWORKAREA}};
    for (const auto& change : changes) {
        f.form.SetBounds(maximized.left, maximized.top, maximized.right - maximized.left + 300,
                         maximized.bottom - maximized.top + 200);
        ::SendMessageW(f.form.Handle(), change[0], change[1], 0);
        EXPECT_TRUE(Bounds(f.form) == maximized) << "message " << change[0];
    }
    EXPECT_EQ(f.skinForm->FormState(), wsMaximized);
}

TEST(SkinFormStates, AFormMadeMaximizedIsMaximizedThroughTheSkinnedStates)
{
    TSkinnedTestForm f(L"Default");
    f.form.SetWindowState(wsMaximized);
    f.form.Show();
    testing_support::PumpPending();
    EXPECT_EQ(f.skinForm->FormState(), wsMaximized);
    EXPECT_FALSE(::IsZoomed(f.form.Handle())) << "not left to the system's maximize";
    EXPECT_EQ(f.form.WindowState(), wsNormal);
    f.skinForm->SetWindowState(wsNormal);
    EXPECT_TRUE(Bounds(f.form) == (RECT{40, 40, 440, 340})) << "restores to the bounds it was made with";
}

TEST(SkinFormStates, MinimizedFormsLieSideBySideInTheBottomRow)
{
    TSkinnedTestForm a(L"Default"), b(L"Default");
    a.form.Show();
    b.form.Show();
    a.skinForm->SetWindowState(wsMinimized);
    b.skinForm->SetWindowState(wsMinimized);
    EXPECT_EQ(b.form.Top(), a.form.Top());
    EXPECT_EQ(b.form.Left(), a.form.Left() + a.form.Width());
}

TEST(SkinFormStates, RollUpKeepsTheCaptionAndComesBack)
{
    TSkinnedTestForm f(L"Office2007");
    int changes = 0;
    f.skinForm->OnChangeRollUpState = [&](TObject*) { ++changes; };
    f.skinForm->SetRollUpState(true);
    EXPECT_TRUE(f.skinForm->RolledUp());
    EXPECT_EQ(f.form.Height(), f.skinForm->GetMinHeight());
    EXPECT_LT(f.form.Height(), 100);
    f.skinForm->SetRollUpState(true);  // a second roll-up changes nothing
    f.skinForm->SetRollUpState(false);
    EXPECT_EQ(f.form.Height(), 300);
    EXPECT_EQ(changes, 2);

    // Without the roll-up icon nothing happens.
    f.skinForm->SetBorderIcons({TskBorderIcon::biSystemMenu});
    f.skinForm->SetRollUpState(true);
    EXPECT_FALSE(f.skinForm->RolledUp());
}

TEST(SkinFormStates, RestoringAMaximizedRolledUpFormRollsDownOnlyWhatWasRolledUpSince)
{
    TSkinnedTestForm f(L"Default");
    f.skinForm->SetWindowState(wsMaximized);
    f.skinForm->SetRollUpState(true);
    EXPECT_TRUE(f.skinForm->RolledUpInMaximized());
    f.skinForm->SetWindowState(wsNormal);
    EXPECT_FALSE(f.skinForm->RolledUp());
    EXPECT_EQ(f.form.Height(), 300);

    f.skinForm->SetRollUpState(true);
    f.skinForm->SetWindowState(wsMaximized);
    f.skinForm->SetWindowState(wsNormal);
    EXPECT_TRUE(f.skinForm->RolledUp());  // it was rolled up before it was maximized
}

TEST(SkinFormStates, CaptionDoubleClickMaximizesAndRestores)
{
    TSkinnedTestForm f(L"Default");
    const LPARAM point = MAKELPARAM(f.form.Left() + 60, f.form.Top() + 8);
    ::SendMessageW(f.form.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, point);
    EXPECT_EQ(f.skinForm->FormState(), wsMaximized);
    ::SendMessageW(f.form.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, point);
    EXPECT_EQ(f.skinForm->FormState(), wsNormal);
    f.skinForm->SetSizeable(false);
    ::SendMessageW(f.form.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, point);
    EXPECT_TRUE(f.skinForm->RolledUp());
}

TEST(SkinFormStates, AFormMovedNearTheEdgeSticksThenFollowsTheCursor)
{
    TSkinnedTestForm f(L"Default");
    f.skinForm->SetMagnetic(true);
    POINT cursor{200, 200};
    f.skinForm->CursorPos = [&] { return cursor; };
    const RECT work = WorkArea(f.form.Handle());
    ::SendMessageW(f.form.Handle(), WM_ENTERSIZEMOVE, 0, 0);
    auto move = [&](int left) {
        RECT r{left, 100, left + 400, 400};
        ::SendMessageW(f.form.Handle(), WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r.right - r.left, 400);
        return r.left;
    };
    cursor.x = work.left + 106;
    EXPECT_EQ(move(work.left + 6), work.left);
    cursor.x = work.left + 100;
    EXPECT_EQ(move(work.left), work.left);
    cursor.x = work.left + 130;  // 24 pixels from where it stuck: the form follows
    EXPECT_EQ(move(work.left + 30), work.left + 24);
    ::SendMessageW(f.form.Handle(), WM_EXITSIZEMOVE, 0, 0);
}

TEST(SkinFormStates, FirstShowCentresOnTheWorkArea)
{
    TSkinnedTestForm f(L"Default");
    f.skinForm->SetPositionInMonitor(skpDesktopCenter);
    f.form.Show();
    const RECT work = WorkArea(f.form.Handle());
    EXPECT_EQ(f.form.Left(), work.left + (work.right - work.left) / 2 - 200);
    EXPECT_EQ(f.form.Top(), work.top + (work.bottom - work.top) / 2 - 150);
    f.form.SetBounds(10, 10, 400, 300);
    f.form.Hide();
    f.form.Show();  // only the first show places
    EXPECT_EQ(f.form.Left(), 10);
}

LONG_PTR ExStyle(TForm& form) { return ::GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE); }

BYTE LayeredAlpha(TForm& form)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    ::GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags);
    return alpha;
}

TEST(SkinFormStates, FadeInRunsOnItsTimerWithoutHoldingTheThread)
{
    TSkinnedTestForm f(L"Default");
    f.skinForm->SetAlphaBlendAnimation(true);
    f.form.Show();
    ASSERT_TRUE(ExStyle(f.form) & WS_EX_LAYERED);
    EXPECT_EQ(LayeredAlpha(f.form), 0);  // shown invisible until timer 1
    f.skinForm->FirstShowTimer();
    // The fade has begun and returned: the thread is free between its steps.
    EXPECT_TRUE(f.skinForm->FadeTimer()->Enabled());
    EXPECT_LT(f.skinForm->FadeAlpha(), 255);
    int steps = 0;
    int last = f.skinForm->FadeAlpha();
    while (f.skinForm->FadeTimer()->Enabled() && steps < 100) {
        f.skinForm->FadeTimer()->Timer();
        EXPECT_GT(f.skinForm->FadeAlpha(), last);
        last = f.skinForm->FadeAlpha();
        ++steps;
    }
    EXPECT_EQ(steps, 11);  // ten steps of 255 / 10, and the rest
    EXPECT_EQ(f.skinForm->FadeAlpha(), 255);
    EXPECT_FALSE(ExStyle(f.form) & WS_EX_LAYERED);  // full alpha: the layered style goes
}

TEST(SkinFormStates, AlphaBlendWithoutAnimation)
{
    struct Case {
        BYTE value;
        bool layeredAfter;
    };
    for (const Case c : {Case{200, true}, Case{255, false}}) {
        TSkinnedTestForm f(L"Default");
        f.skinForm->SetAlphaBlend(true);
        f.skinForm->SetAlphaBlendValue(c.value);
        f.form.Show();
        f.skinForm->FirstShowTimer();
        EXPECT_FALSE(f.skinForm->FadeTimer()->Enabled());
        EXPECT_EQ((ExStyle(f.form) & WS_EX_LAYERED) != 0, c.layeredAfter) << int(c.value);
        if (c.layeredAfter) {
            EXPECT_EQ(LayeredAlpha(f.form), c.value);
        }
    }
}

TEST(SkinFormStates, AlphaBlendAloneBlendsAtTheDefaultValue)
{
    TSkinnedTestForm f(L"Default");
    EXPECT_EQ(f.skinForm->AlphaBlendValue(), 200);
    f.skinForm->SetAlphaBlend(true);
    f.form.Show();
    f.skinForm->FirstShowTimer();
    ASSERT_TRUE(ExStyle(f.form) & WS_EX_LAYERED);
    EXPECT_EQ(LayeredAlpha(f.form), 200);
}

class TTrayDouble : public TComponent, public TskFormTrayIcon {
public:
    TTrayDouble() : TComponent(nullptr) {}
    TComponent* TrayComponent() override { return this; }
    void SetMinimizeToTray(bool value) override { minimizeToTray = value; }
    void ShowMainForm() override { ++shown; }
    void SetIconVisible(bool value) override { iconVisible = value; }
    bool HasDblClick() const override { return static_cast<bool>(dblClick); }
    void SetDblClick(const TNotifyEvent& handler) override { dblClick = handler; }
    TPopupMenu* PopupMenu() const override { return nullptr; }
    void SetPopupMenu(TPopupMenu*) override {}
    bool minimizeToTray = false;
    bool iconVisible = true;
    int shown = 0;
    TNotifyEvent dblClick;
};

TEST(SkinFormStates, TrayRoundTrip)
{
    TSkinnedTestForm f(L"Default");
    f.skinForm->MinimizeToTray();  // no icon: nothing
    auto tray = std::make_unique<TTrayDouble>();
    f.skinForm->SetTrayIcon(tray.get());
    EXPECT_FALSE(tray->iconVisible);
    ASSERT_TRUE(tray->dblClick);
    int toTray = 0, fromTray = 0;
    f.skinForm->OnMinimizeToTray = [&](TObject*) { ++toTray; };
    f.skinForm->OnRestoreFromTray = [&](TObject*) { ++fromTray; };
    f.skinForm->MinimizeToTray();
    EXPECT_TRUE(tray->minimizeToTray);
    EXPECT_TRUE(::IsIconic(Application->Handle()));
    tray->iconVisible = true;
    tray->dblClick(tray.get());  // the icon's double click restores
    EXPECT_FALSE(tray->minimizeToTray);
    EXPECT_EQ(tray->shown, 1);
    EXPECT_FALSE(tray->iconVisible);
    EXPECT_FALSE(::IsIconic(Application->Handle()));
    EXPECT_EQ(toTray, 1);
    EXPECT_EQ(fromTray, 1);
    tray.reset();  // the form forgets an icon that goes
    EXPECT_EQ(f.skinForm->TrayIcon(), nullptr);
}

// Controls that count what the walk asks of them.
class TWalkedWindow : public TCustomControl, public TskSkinWalkedControl {
public:
    TWalkedWindow(TComponent* owner, TskSkinData* data) : TCustomControl(owner), m_data(data) {}
    TskSkinData* WalkedSkinData() const override { return m_data; }
    void WalkResetSkin() override { ++resets; }
    void WalkApplySkin() override { ++applies; }
    int resets = 0, applies = 0;

private:
    TskSkinData* m_data;
};

class TWalkedGraphic : public TGraphicControl, public TskSkinWalkedControl {
public:
    TWalkedGraphic(TComponent* owner, TskSkinData* data) : TGraphicControl(owner), m_data(data) {}
    TskSkinData* WalkedSkinData() const override { return m_data; }
    void WalkApplySkin() override { ++applies; }
    int applies = 0;

private:
    TskSkinData* m_data;
};

TEST(SkinFormStates, ASkinChangeReachesEveryControlLinkedToThatSkinData)
{
    TSkinnedTestForm f(L"Default");
    TskSkinData other(nullptr);
    auto* panel = new TWalkedWindow(&f.form, &f.data);
    panel->SetParent(&f.form);
    auto* inner = new TWalkedGraphic(&f.form, &f.data);
    inner->SetParent(panel);  // inside a windowed control
    auto* foreign = new TWalkedWindow(&f.form, &other);
    foreign->SetParent(panel);

    f.Load(L"Ember");
    EXPECT_EQ(panel->resets, 1);
    EXPECT_EQ(panel->applies, 1);
    EXPECT_EQ(inner->applies, 1);
    EXPECT_EQ(foreign->resets, 0);
    EXPECT_EQ(foreign->applies, 0);
    EXPECT_TRUE(f.skinForm->Skinned());

    // A skin data the form does not use still reaches its own controls on this form.
    other.LoadFromCompressedFile(BuiltSkin(L"Office2007"));
    EXPECT_EQ(foreign->applies, 1);
    EXPECT_EQ(panel->applies, 1);
}

TEST(SkinFormStates, ClientSizePropertiesSurviveASkinChange)
{
    TSkinnedTestForm f(L"Default");
    f.skinForm->SetClientWidth(333);
    f.skinForm->SetClientHeight(222);
    f.Load(L"Ember");
    EXPECT_EQ(f.form.ClientWidth(), 333);
    EXPECT_EQ(f.form.ClientHeight(), 222);
    f.Load(L"Office2007");
    EXPECT_EQ(f.form.ClientWidth(), 333);
    EXPECT_EQ(f.form.ClientHeight(), 222);
}

}  // namespace
