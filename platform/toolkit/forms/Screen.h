#pragma once
// What the process knows about its forms and the display: the forms from front to back, the
// active form and control, the cursor table and the monitors. There is one, the global `Screen`.
#include "rtl/Event.h"
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/controls/Control.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <map>
#include <vector>

class TForm;
class TWinControl;

class TMonitor {
public:
    explicit TMonitor(HMONITOR handle) : m_handle(handle) {}
    HMONITOR Handle() const { return m_handle; }
    RECT BoundsRect() const;
    RECT WorkareaRect() const;
    bool Primary() const;
    int Left() const { return BoundsRect().left; }
    int Top() const { return BoundsRect().top; }
    int Width() const;
    int Height() const;

private:
    HMONITOR m_handle;
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    // Forms in z-order: the most recently activated first.
    int FormCount() const { return static_cast<int>(m_forms.size()); }
    TForm* Forms(int index) const { return m_forms.at(index); }
    TForm* ActiveForm() const { return m_activeForm; }
    TForm* ActiveCustomForm() const { return m_activeForm; }
    TWinControl* ActiveControl() const { return m_activeControl; }

    // The screen cursor overrides every control's while it is not crDefault (an hourglass).
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);
    HCURSOR Cursors(TCursor index) const;
    // Takes ownership of a loaded cursor (a program's own "SELECT" or "MOVE").
    void SetCursors(TCursor index, HCURSOR cursor);

    int Width() const { return ::GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return ::GetSystemMetrics(SM_CYSCREEN); }
    int DesktopWidth() const { return ::GetSystemMetrics(SM_CXVIRTUALSCREEN); }
    int DesktopHeight() const { return ::GetSystemMetrics(SM_CYVIRTUALSCREEN); }
    RECT WorkAreaRect() const;
    int MonitorCount() const;
    TMonitor Monitors(int index) const;
    TMonitor MonitorFromWindow(HWND window) const;
    TMonitor MonitorFromPoint(POINT point) const;
    // Names of the installed font faces, sorted.
    const std::vector<String>& Fonts();

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

    // Kept up to date by the forms.
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);
    void FormActivated(TForm* form);
    void FormDeactivated(TForm* form);
    void SetActiveControl(TWinControl* control);
    void ControlDestroying(TControl* control);

private:
    std::vector<TForm*> m_forms;
    TForm* m_activeForm = nullptr;
    TWinControl* m_activeControl = nullptr;
    TCursor m_cursor = crDefault;
    std::map<TCursor, TOwnedCursor> m_ownCursors;
    std::vector<String> m_fonts;
};

// The single screen object; lives as long as `Application`.
extern TScreen* Screen;

// A cursor of the program's own resources that a library puts into the screen's cursor table at
// program start: loaded at once when the screen exists, else when it is made (static start-up code
// runs in no fixed order).
void RegisterStartupCursor(TCursor index, const wchar_t* resourceName);
