#pragma once
// Skin objects that act as buttons on the form's picture: the push button (pushed and disabled
// looks, radio groups, a menu that drops from it) and the caption button, which carries a window
// command, shows its restore look while the form is in the state the command undoes, and draws a
// plain system-style button when the frame has no skin.
#include "skin/form/ActiveSkinObject.h"

class TMenuItem;
class TskDataSkinButton;
class TskDataSkinStdButton;

class TskSkinButtonObject : public TskActiveSkinObject {
public:
    TskSkinButtonObject(TskSkinObjectHost* host, TskDataSkinButton* data);
    void ShowLayer() override;
    void HideLayer() override;
    void Draw(TCanvas* canvas, bool update) override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseUp(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool IsMorphing() override;

    void SetDown(bool down);
    bool Down() const { return m_down; }
    void TrackMenu();

    bool PopupUp = false;
    TRect DownRect, DisableSkinRect;
    int GroupIndex = -1;
    TMenuItem* MenuItem = nullptr;

protected:
    // A menu that actually drops (one with items): only such a menu keeps the button down.
    bool HasMenu() const;
    void DrawButton(TCanvas* canvas, bool update);

    bool m_down = false;
};

class TskSkinStdButtonObject : public TskSkinButtonObject {
public:
    TskSkinStdButtonObject(TskSkinObjectHost* host, TskDataSkinStdButton* data);
    // A default caption button of an unskinned frame ("closebutton", "maxbutton", "minbutton",
    // "rollupbutton", "sysmenubutton", "traybutton"); the form places it.
    TskSkinStdButtonObject(TskSkinObjectHost* host, const String& idName, TStdCommand command);

    bool HitTest(int x, int y) override;
    void ShowLayer() override;
    void HideLayer() override;
    void Draw(TCanvas* canvas, bool update) override;
    void DblClick() override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseUp(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    bool IsMorphing() override;

    void DrawDefault(TCanvas* canvas);
    // False when the command's handlers freed this object.
    bool ExecuteCommand();
    // The form is in the state the command undoes, as the form's handler may decide.
    bool RestoreMode() const;

    bool Described = true;
    TStdCommand Command = cmDefault;
    TRect RestoreRect, RestoreActiveRect, RestoreDownRect, RestoreInActiveRect;
    String RestoreHint, DescriptionHint;

private:
    bool IconButton() const;
};

// The form is in the state command undoes (maximized, minimized, rolled up); no handler is asked.
bool InRestoreState(TskSkinObjectHost* host, TStdCommand command);
// The hint a caption button or animation object shows on entering.
String CommandHint(TskSkinObjectHost* host, TStdCommand command, const String& restoreHint, const String& hint);
// Carries out a window command on the form; with askForCancel the form's OnObjectCommand may cancel it.
// False when the object that runs it (whose watch is given) was freed on the way: nothing of it is
// touched after that.
bool ExecuteStdCommand(TskSkinObjectHost* host, TStdCommand command, bool askForCancel,
                       const std::weak_ptr<const bool>& watch);
