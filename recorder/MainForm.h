#pragma once
// Chatvault's main window as far as start-up needs it: the skinned window of class "TfrmMainForm"
// with its tray icon and welcome text, the instance messages, the quit question, the first-show
// set-up and the Stop action. Its menus, tool bar and preview come with the full main window.
#include "toolkit/Form.h"

#include <string>

class TskAceMultiLang;
class TskSkinForm;
class TskSkinStdLabel;
class TskTrayIcon;

class TfrmMainForm : public TForm {
public:
    explicit TfrmMainForm(TComponent* owner);
    ~TfrmMainForm() override;

    // The "autorun" start: only the tray icon shows.
    void StartInTray();
    // Closes without the quit question: another copy takes over, or the program is uninstalled.
    void CloseQuietly();
    void acStopExecute(TObject* sender);
    bool FirstShowDone() const { return m_firstShowDone; }
    // The text another copy handed over (accepted, not acted on).
    const std::string& HandedOverText() const { return m_handedOver; }

    TskSkinForm* skSkinForm1 = nullptr;
    TskTrayIcon* skTrayIcon = nullptr;
    TskAceMultiLang* smLanguage = nullptr;
    TskSkinStdLabel* lbInfo = nullptr;

protected:
    bool CloseQuery() override;
    void DoShow() override;
    void WndProc(TMessage& message) override;

private:
    void FirstShow();
    void LanguageChanged(TObject* sender);
    void CopyDataArrived(TMessage& message);

    bool m_firstShowDone = false;
    bool m_quietClose = false;
    std::string m_handedOver;
};
