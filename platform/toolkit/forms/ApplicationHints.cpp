// The application's hint machinery: which control the mouse rests on, the timers that show and
// hide its hint, and the hint window made from HintWindowClass.
#include "toolkit/forms/Application.h"

#include "toolkit/controls/Control.h"
#include "toolkit/forms/Screen.h"
#include "toolkit/controls/WinControl.h"

#include <windowsx.h>

namespace {

// "short|long": the hint window shows the short part, OnHint gets the long one.
String ShortHint(const String& hint)
{
    const auto bar = hint.find(L'|');
    return bar == String::npos ? hint : hint.substr(0, bar);
}

// The control whose hint applies under the mouse: the control itself, or the nearest parent
// that has a hint.
TControl* HintTarget(TControl* control)
{
    while (control && control->Hint().empty())
        control = control->Parent();
    return control;
}

}  // namespace

void TApplication::SetShowHint(bool show)
{
    if (m_showHint == show)
        return;
    m_showHint = show;
    // Off and on again makes the next hint window from the current HintWindowClass.
    CancelHint();
    m_hintWindow.reset();
    m_hintWindowClass = nullptr;
}

THintWindow* TApplication::HintWindowNeeded(THintWindowClass windowClass)
{
    if (!windowClass)
        windowClass = HintWindowClass;
    if (!m_hintWindow || m_hintWindowClass != windowClass) {
        m_hintWindow.reset(windowClass(nullptr));
        m_hintWindowClass = windowClass;
    }
    return m_hintWindow.get();
}

bool TApplication::IsHintMsg(const MSG& msg)
{
    if (msg.message == WM_MOUSEMOVE)
        HintMouseMessage(msg);
    else if (m_hintWindow && m_hintWindow->Visible() && m_hintWindow->IsHintMsg(msg))
        CancelHint();
    return false;  // the message still goes to its window
}

void TApplication::HintMouseMessage(const MSG& msg)
{
    if (!m_showHint)
        return;
    POINT cursor{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ::ClientToScreen(msg.hwnd, &cursor);
    TControl* target = HintTarget(FindControlAtPos(cursor));
    if (target == m_hintControl) {
        // Still on the same control: a shown hint stays while the cursor stays in its rectangle.
        if (m_hintActive && !::PtInRect(&m_hintCursorRect, cursor))
            CancelHint();
        return;
    }
    const bool wasShowing = m_hintActive;
    CancelHint();
    if (!target || !target->ShowHint())
        return;
    m_hintControl = target;
    target->FreeNotification(this);
    // Moving on from a shown hint shows the next one after the short pause.
    StartHintTimer(kHintShowTimer, wasShowing ? m_hintShortPause : m_hintPause);
    if (OnHint)
        OnHint(this);
}

void TApplication::StartHintTimer(UINT_PTR id, int ms)
{
    StopHintTimers();
    ::SetTimer(Handle(), id, static_cast<UINT>(ms > 0 ? ms : 1), nullptr);
}

void TApplication::StopHintTimers()
{
    if (!m_handle)
        return;
    ::KillTimer(m_handle, kHintShowTimer);
    ::KillTimer(m_handle, kHintHideTimer);
}

void TApplication::HintTimerExpired(UINT_PTR id)
{
    StopHintTimers();
    if (id == kHintHideTimer) {
        // The control keeps its claim, so its hint does not come back until the mouse leaves it.
        HideHint();
        return;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ActivateHint(cursor);
}

void TApplication::ActivateHint(POINT cursorPos)
{
    TControl* target = m_hintControl ? m_hintControl : HintTarget(FindControlAtPos(cursorPos));
    if (!target || !m_showHint)
        return;
    THintInfo info;
    info.HintControl = target;
    info.HintWindowClass = HintWindowClass;
    info.HintPos = {cursorPos.x, cursorPos.y + ::GetSystemMetrics(SM_CYCURSOR) / 2 + 4};
    info.HintMaxWidth = Screen ? Screen->Width() : ::GetSystemMetrics(SM_CXSCREEN);
    info.HintColor = clInfoBk;
    info.CursorRect = target->ClientRect();
    info.CursorPos = target->ScreenToClient(cursorPos);
    info.HintStr = ShortHint(target->Hint());
    bool canShow = target->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (canShow && OnShowHint)
        OnShowHint(info.HintStr, canShow, info);
    if (!canShow || info.HintStr.empty()) {
        HideHint();
        return;
    }
    THintWindow* window = HintWindowNeeded(info.HintWindowClass);
    RECT rect = window->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    ::OffsetRect(&rect, info.HintPos.x, info.HintPos.y);
    window->SetColor(info.HintColor);
    window->ActivateHintData(rect, info.HintStr, info.HintData);
    m_hintControl = target;
    target->FreeNotification(this);
    m_hintActive = true;
    const POINT topLeft = target->ClientToScreen({info.CursorRect.left, info.CursorRect.top});
    const POINT bottomRight = target->ClientToScreen({info.CursorRect.right, info.CursorRect.bottom});
    m_hintCursorRect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    if (info.HideTimeout >= 0)
        StartHintTimer(kHintHideTimer, info.HideTimeout > 0 ? info.HideTimeout : m_hintHidePause);
}

void TApplication::HideHint()
{
    m_hintActive = false;
    if (m_hintWindow && m_hintWindow->HandleAllocated()) {
        m_hintWindow->SetVisible(false);
        m_hintWindow->ReleaseHandle();
    }
}

void TApplication::CancelHint()
{
    StopHintTimers();
    HideHint();
    if (m_hintControl)
        m_hintControl->RemoveFreeNotification(this);
    m_hintControl = nullptr;
}

void TApplication::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_hintControl) {
        m_hintControl = nullptr;
        CancelHint();
    }
}
