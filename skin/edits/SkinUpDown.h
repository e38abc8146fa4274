#pragma once
// A pair of arrow buttons that steps an integer Position between Min and Max by Increment, with
// auto-repeat while a button is held (window timer 1: 500 ms before the first repeat, then every
// 100 ms, 50 ms once the held button is re-entered). Drawn from the "hupdown" or "vupdown" entry,
// or plain.
#include "skin/controls/SkinCustomControl.h"

enum TskUpDownOrientation { udHorizontal, udVertical };

class TskSkinUpDown : public TskSkinCustomControl {
public:
    static constexpr int kUpButton = 0;
    static constexpr int kDownButton = 1;
    static constexpr UINT_PTR kRepeatTimer = 1;

    explicit TskSkinUpDown(TComponent* owner);
    ~TskSkinUpDown() override;

    int Position() const { return m_position; }
    // A value outside Min..Max is ignored; a change repaints and raises OnChange.
    void SetPosition(int value);
    int Min() const { return m_min; }
    void SetMin(int value);
    int Max() const { return m_max; }
    void SetMax(int value);
    int Increment() const { return m_increment; }
    // 0 turns stepping and auto-repeat off; the click events still fire.
    void SetIncrement(int value) { m_increment = value; }
    TskUpDownOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TskUpDownOrientation value);
    bool UseSkinSize() const { return m_useSkinSize; }
    void SetUseSkinSize(bool value);

    const RECT& ButtonRect(int button) const { return m_buttons[button].Rect; }
    bool ButtonHot(int button) const { return m_buttons[button].Hot; }
    bool ButtonDown(int button) const { return m_buttons[button].Down; }
    int ActiveButton() const { return m_activeButton; }
    // 0 none, 1 steps down, 2 steps up.
    int RepeatDirection() const { return m_repeatDirection; }
    bool WaitMode() const { return m_waitMode; }
    // The period timer 1 runs with, 0 while it is stopped.
    unsigned RepeatPeriod() const { return m_repeatPeriod; }

    TNotifyEvent OnChange;
    TNotifyEvent OnUpButtonClick;
    TNotifyEvent OnDownButtonClick;

    void CalcButtonRects();
    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void FitToSkin(int& width, int& height) override;
    void UpdateRegion() override;

protected:
    void WndProc(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    struct TButton {
        RECT Rect{};
        bool Hot = false;
        bool Down = false;
    };
    struct TStateRects {
        TRect Up, ActiveUp, DownUp, Down, ActiveDown, DownDown;
    };

    void DrawResizedButtons(TBitmap* bitmap);
    int ArrowOf(int button) const;
    void TestActive(int x, int y);
    void EnterButton(int button);
    void LeaveButton(int button);
    void StartTimer(unsigned period);
    void StopTimer();
    // The held button lost the mouse capture: it comes up without a step or a click.
    void GiveUpPress();
    void RepeatTick();
    void Step(int direction);

    bool m_useSkinSize = true;
    TskUpDownOrientation m_orientation = udHorizontal;
    TButton m_buttons[2];
    int m_oldActiveButton = -1;
    int m_activeButton = -1;
    int m_captureButton = -1;
    int m_repeatDirection = 0;
    bool m_waitMode = false;
    unsigned m_repeatPeriod = 0;
    int m_increment = 1;
    int m_position = 0;
    int m_min = 0;
    int m_max = 100;
    TStateRects m_skinRects;
};
