#pragma once
// The skinned select-folder dialog: a modal window built on every Execute with the shell's folder
// tree, OK and Cancel, and on request a tool strip with a path edit and a new-folder button. OK is
// offered only while a real file-system folder is selected, so Directory is always a folder path.
#include "rtl/Event.h"
#include "skin/controls/DialogSkins.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/forms/Form.h"

#include <memory>

class TFont;
class TskSkinButton;
class TskSkinData;
class TskSkinDirTreeView;
class TskSkinEdit;
class TskSkinForm;
class TskSkinPanel;
class TskSkinScrollBar;
class TskSkinSpeedButton;
class TTreeNode;

class TskSelDirDlgForm : public TForm {
public:
    TskSelDirDlgForm(TComponent* owner, TskSkinData* ctrlSkinData, bool showToolBar, bool flatButtons);

    TskSkinData* CtrlSkinData = nullptr;
    bool ShowToolBar = false;
    TskSkinForm* SkinForm = nullptr;
    TskSkinPanel* TreePanel = nullptr;
    TskSkinPanel* ButtonPanel = nullptr;
    TskSkinDirTreeView* FolderTree = nullptr;
    TskSkinScrollBar* VScrollBar = nullptr;
    TskSkinScrollBar* HScrollBar = nullptr;
    TskSkinButton* OKButton = nullptr;
    TskSkinButton* CancelButton = nullptr;
    TskSkinPanel* ToolPanel = nullptr;
    TskSkinSpeedButton* NewFolderButton = nullptr;
    TskSkinEdit* PathEdit = nullptr;

    void NewFolderClick(TObject* sender);
    void PathEditKeyPress(TObject* sender, wchar_t& key);
    void TreeChange(TObject* sender, TTreeNode* node);
    // OK follows the selection: enabled for a file-system folder only.
    void UpdateOKButton();

private:
    String Text(const wchar_t* key, const wchar_t* builtIn) const;
};

class TskSkinSelectDirectoryDialog : public TComponent, public TskDialogSkins {
public:
    explicit TskSkinSelectDirectoryDialog(TComponent* owner);
    ~TskSkinSelectDirectoryDialog() override;

    // True when the user chose a folder with OK; Directory then holds it (a drive root keeps its "\").
    bool Execute();

    bool ToolButtonsTransparent = false;
    int DialogWidth = 0;
    int DialogHeight = 0;
    int DialogMinWidth = 0;
    int DialogMinHeight = 0;
    bool AlphaBlend = false;
    BYTE AlphaBlendValue = 200;
    bool AlphaBlendAnimation = false;
    String Title = L"Select folder";
    String Directory;
    bool ShowToolBar = false;

    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);

    // The form while Execute runs, else nullptr.
    TskSelDirDlgForm* DlgForm() const { return m_dlgForm.get(); }

    TNotifyEvent OnShow, OnClose, OnAccept;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<TFont> m_defaultFont;
    std::unique_ptr<TskSelDirDlgForm> m_dlgForm;
};
