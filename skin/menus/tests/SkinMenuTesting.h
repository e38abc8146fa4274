#pragma once
// What the menu tests share: a stand-in for the skinned form's menu duties (it owns the engine,
// routes the keys to the topmost level while a cascade is open, closes the cascade on the closing
// messages and counts the notices), a control that logs what it hears, a pointer the levels read
// without the real one moving, menu building, and a timer ticked by the test alone.
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinMenuHost.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/CustomControl.h"
#include "toolkit/forms/Form.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TMenuItem;
class TTimer;
class TskSkinData;
class TskSkinPopupMenu;
class TskSkinPopupWindow;

namespace menu_test {

// Everything that happened, in order: "click:Name", "closed:Control", "command:Control",
// "form-closed", "menu-close".
using TEventLog = std::vector<std::string>;

class TMenuHostStub : public TComponent, public TskSkinMenuHost {
public:
    TMenuHostStub(TForm* form, TEventLog& log);
    ~TMenuHostStub() override;

    TskSkinMenu* SkinMenu() const override { return m_menu; }
    TskSkinData* HostSkinData() const override { return m_skinData; }
    TskSkinData* MenusSkinData() const override { return nullptr; }
    TForm* HostForm() const override { return m_form; }
    void SkinMenuOpen() override;
    void SkinMenuClose() override;
    void SetSkinData(TskSkinData* data) { m_skinData = data; }
    bool InMenuMode() const { return m_keyFilter != nullptr; }

private:
    void FormWindowProc(TMessage& message);
    void KeyFilter(MSG& msg, bool& handled);

    TForm* m_form;
    TEventLog& m_log;
    TskSkinMenu* m_menu;
    TskSkinData* m_skinData = nullptr;
    TWndMethod m_savedWindowProc;
    std::unique_ptr<TApplicationMessageFilter> m_keyFilter;
};

// A control that logs the engine's notices under its name.
class TNoticeControl : public TCustomControl {
public:
    TNoticeControl(TForm* form, std::string name, TEventLog& log);

protected:
    void WndProc(TMessage& message) override;

private:
    std::string m_label;
    TEventLog& m_log;
};

// A form placed at a fixed spot with a host, a popup menu and two noticing controls.
class TMenuFixture {
public:
    TMenuFixture();
    ~TMenuFixture();

    TForm& Form() { return *m_form; }
    TMenuHostStub& Host() { return *m_host; }
    TskSkinMenu& Engine() { return *m_host->SkinMenu(); }
    TskSkinPopupMenu& Menu() { return *m_menu; }
    TNoticeControl& ButtonA() { return *m_buttonA; }
    TNoticeControl& ButtonB() { return *m_buttonB; }
    TEventLog Log;

    // An item under parent (the menu's root when nullptr) that logs its clicks.
    TMenuItem* Add(const std::wstring& caption, TMenuItem* parent = nullptr);
    // A key press as the loop delivers it to the focused form.
    void PressKey(WORD key);
    // The pointer the levels read, in screen coordinates; the window under it is the topmost level
    // that holds it (none outside the levels).
    void PointAt(POINT screen);
    // Points at the middle of an item of a level and runs one poll of that level.
    void HoverItem(int level, int item);
    // A left click released on an item, as the level receives it.
    void ClickItem(int level, int item);
    TskSkinPopupWindow* Level(int index) { return Engine().Level(index); }
    std::string Selected(int level);

private:
    std::unique_ptr<TForm> m_form;
    TMenuHostStub* m_host;      // owned by the form
    TskSkinPopupMenu* m_menu;   // owned by the form
    TNoticeControl* m_buttonA;  // owned by the form
    TNoticeControl* m_buttonB;
    POINT m_pointer{-1000, -1000};
};

std::string Narrow(const std::wstring& text);

// Holds back the system's ticks of a running timer for its life, so that a test which pumps messages
// moves the timer's work only by the ticks it gives by hand. (On a busy machine a system tick falls
// due inside any pump that takes longer than the interval, and moves the work a step more.)
class THeldSystemTicks {
public:
    explicit THeldSystemTicks(const TTimer& timer);

private:
    TApplicationMessageFilter m_filter;
};

}  // namespace menu_test
