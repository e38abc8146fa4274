#pragma once
// The skinned open and save dialogs: a modal window built on every Execute with a "Look in" folder
// box, back / up / new-folder buttons and the view-style menu, the shell's file list, a file-name
// edit, a type filter and Open (or Save) and Cancel. The name a user types is resolved once: an
// absolute or UNC path as given, anything else under the shown folder; the save dialog settles the
// final name by one rule (typed name, the filter's extension, DefaultExt), asks about overwriting
// exactly that file and refuses, with a message, names the file system would refuse or a folder that
// is not on a disk.
#include "rtl/Event.h"
#include "rtl/StringList.h"
#include "skin/controls/DialogSkins.h"
#include "skin/dialogs/FileDialogNames.h"
#include "skin/shell/ShellIdList.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/ListView.h"

#include <memory>
#include <vector>

class TFont;
class TskSkinButton;
class TskSkinData;
class TskSkinEdit;
class TskSkinFileListView;
class TskSkinFilterComboBox;
class TskSkinForm;
class TskSkinPanel;
class TskSkinScrollBar;
class TskSkinShellComboBox;
class TskSkinSpeedButton;
class TskSkinStdLabel;
class TskSkinMenuSpeedButton;
class TskSkinPopupMenu;
class TMenuItem;
class TskSkinToolBar;
class TListItem;

class TskOpenDlgForm : public TForm {
public:
    TskOpenDlgForm(TComponent* owner, bool saveMode, TskSkinData* ctrlSkinData, bool flatButtons);

    bool SaveMode = false;
    std::vector<TIdList> History;
    bool GoingBack = false;
    TskSkinData* CtrlSkinData = nullptr;
    int NewFolderCount = 0;
    String DefaultExt;
    bool OverwritePromt = false;
    bool CheckFileExists = true;
    String FileName;
    TNotifyEvent OnFolderChange;

    TskSkinForm* SkinForm = nullptr;
    TskSkinToolBar* ToolBar = nullptr;
    TskSkinPanel* ListPanel = nullptr;
    TskSkinPanel* BottomPanel = nullptr;
    TskSkinScrollBar* HScrollBar = nullptr;
    TskSkinScrollBar* VScrollBar = nullptr;
    TskSkinFileListView* FileListView = nullptr;
    TskSkinEdit* FileNameEdit = nullptr;
    TskSkinFilterComboBox* FilterComboBox = nullptr;
    TskSkinShellComboBox* PathComboBox = nullptr;
    TskSkinButton* OKButton = nullptr;
    TskSkinButton* CancelButton = nullptr;
    TskSkinStdLabel* LookInLabel = nullptr;
    TskSkinStdLabel* FileNameLabel = nullptr;
    TskSkinStdLabel* FileTypeLabel = nullptr;
    TskSkinSpeedButton* NewFolderButton = nullptr;
    TskSkinSpeedButton* UpButton = nullptr;
    TskSkinSpeedButton* BackButton = nullptr;
    TskSkinMenuSpeedButton* ViewMenuButton = nullptr;
    TskSkinPopupMenu* ViewMenu = nullptr;
    TMenuItem* LargeIconsItem = nullptr;
    TMenuItem* SmallIconsItem = nullptr;
    TMenuItem* DetailsItem = nullptr;
    TMenuItem* ListItem = nullptr;

    void OKClick(TObject* sender);
    void NewFolderClick(TObject* sender);
    void BackClick(TObject* sender);
    void UpClick(TObject* sender);
    void FolderChanged(TObject* sender);
    void FileListChange(TObject* sender, TListItem* item, TItemChange change);
    void FileListDblClick(TObject* sender);
    void FileListKeyPress(TObject* sender, wchar_t& key);
    void FileNameEditKeyPress(TObject* sender, wchar_t& key);
    void FilterChange(TObject* sender);
    void RecordFolder();
    void LargeIconsClick(TObject* sender);
    void SmallIconsClick(TObject* sender);
    void ListClick(TObject* sender);
    void DetailsClick(TObject* sender);
    // The list takes the style, the view menu's item of that style the check.
    void SetViewStyle(TViewStyle style);
    TMenuItem* ViewItem(TViewStyle style) const;

    // The caption text of a key of the control skin's string table, or the built-in text.
    String Text(const wchar_t* key, const wchar_t* builtIn) const;

protected:
    void WndProc(TMessage& message) override;

private:
    // The message box the dialog refuses with, skinned like the form.
    void Refuse(const String& message);
    void Refuse(const TDialogMessage& message);
    // A message's text in the control skin's language, its name put in.
    String Message(const TDialogMessage& message) const;
    // The file-system path of the shown folder; empty for a virtual folder.
    String ShownFolderPath() const;
    bool AskOverwrite(const String& path);
    // What Enter or OK does with the edit's text; true when it closed the form.
    bool AcceptTyped(const String& text);
    String SelectedFile() const;
};

class TskSkinOpenDialog : public TComponent, public TskDialogSkins {
public:
    explicit TskSkinOpenDialog(TComponent* owner);
    ~TskSkinOpenDialog() override;

    // True when the form closed with OK; FileName, Files and FilterIndex then hold the result.
    bool Execute();

    bool ShowHiddenFiles = false;
    bool ToolButtonsTransparent = false;
    bool OverwritePromt = false;
    String DefaultExt;
    int DialogWidth = 0;
    int DialogHeight = 0;
    int DialogMinWidth = 0;
    int DialogMinHeight = 0;
    bool CheckFileExists = true;
    bool MultiSelection = false;
    bool AlphaBlend = false;
    BYTE AlphaBlendValue = 225;
    bool AlphaBlendAnimation = false;
    // The drop-down lists of the path and filter boxes and the form's menus.
    bool CtrlAlphaBlend = false;
    BYTE CtrlAlphaBlendValue = 225;
    bool CtrlAlphaBlendAnimation = false;
    String LVHeaderSkinDataName = L"resizebutton";
    String Title = L"Open file";
    String InitialDir;
    String Filter = L"All files|*.*";
    int FilterIndex = 1;
    // The list's style, kept from one run to the next.
    TViewStyle ListViewStyle = vsList;

    const String& FileName() const { return m_fileName; }
    void SetFileName(const String& value);
    TStringList* Files() const { return m_files.get(); }
    bool SaveMode() const { return m_saveMode; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);
    TskOpenDlgForm* DlgForm() const { return m_dlgForm.get(); }

    TNotifyEvent OnFolderChange, OnShow, OnClose, OnAccept;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    bool m_saveMode = false;

private:
    String StartFolder() const;

    String m_fileName;
    std::unique_ptr<TStringList> m_files;
    std::unique_ptr<TFont> m_defaultFont;
    std::unique_ptr<TskOpenDlgForm> m_dlgForm;
};

class TskSkinSaveDialog : public TskSkinOpenDialog {
public:
    explicit TskSkinSaveDialog(TComponent* owner);
};
