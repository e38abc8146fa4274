#include "skin/dialogs/SkinSelectDirectoryDialog.h"

#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/dialogs/FileDialogNames.h"
#include "skin/dialogs/SkinFileCtrl.h"
#include "skin/dialogs/ToolButtonGlyphs.h"
#include "skin/edits/SkinEdit.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellItems.h"
#include "skin/shell/ShellTreeView.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <windows.h>

// ---- TskSelDirDlgForm -----------------------------------------------------------------------------

TskSelDirDlgForm::TskSelDirDlgForm(TComponent* owner, TskSkinData* ctrlSkinData, bool showToolBar, bool flatButtons)
    : TForm(owner), CtrlSkinData(ctrlSkinData), ShowToolBar(showToolBar)
{
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    SkinForm = new TskSkinForm(this);

    if (showToolBar) {
        ToolPanel = new TskSkinPanel(this);
        ToolPanel->SetParent(this);
        ToolPanel->SetAlign(alTop);
        ToolPanel->SetBorderStyle(bvNone);
        ToolPanel->SetDefaultHeight(25);
        ToolPanel->SetSkinDataName(L"toolpanel");
        NewFolderButton = new TskSkinSpeedButton(this);
        NewFolderButton->SetParent(ToolPanel);
        NewFolderButton->SetLeft(Width());
        NewFolderButton->SetAlign(alRight);
        NewFolderButton->SetDefaultHeight(25);
        NewFolderButton->SetDefaultWidth(27);
        NewFolderButton->SetSkinDataName(L"toolbutton");
        SetToolButtonGlyph(NewFolderButton, L"SP_NEWFOLDER", L"+");
        NewFolderButton->SetHint(Text(L"MSG_BTN_NEWFOLDER_HINT", L"Create New Folder"));
        NewFolderButton->SetShowHint(true);
        NewFolderButton->SetFlat(flatButtons);
        NewFolderButton->OnClick = TNotifyEvent(this, &TskSelDirDlgForm::NewFolderClick);
        auto* spacer = new TskSkinBevel(this);
        spacer->SetParent(ToolPanel);
        spacer->SetLeft(0);
        spacer->SetAlign(alRight);
        spacer->SetWidth(5);
        spacer->SetShape(bsSpacer);
        PathEdit = new TskSkinEdit(this);
        PathEdit->SetParent(ToolPanel);
        PathEdit->SetAlign(alClient);
        PathEdit->SetDefaultHeight(25);
        PathEdit->SetSkinDataName(L"tooledit");
        PathEdit->OnKeyPress = TKeyPressEvent(this, &TskSelDirDlgForm::PathEditKeyPress);
    }

    TreePanel = new TskSkinPanel(this);
    TreePanel->SetParent(this);
    TreePanel->SetAlign(alClient);
    TreePanel->SetBorderStyle(bvFrame);
    TreePanel->SetHeight(200);
    VScrollBar = new TskSkinScrollBar(this);
    VScrollBar->SetParent(TreePanel);
    VScrollBar->SetKind(sbVertical);
    VScrollBar->SetAlign(alRight);
    VScrollBar->SetDefaultWidth(19);
    VScrollBar->SetEnabled(false);
    VScrollBar->SetSkinDataName(L"vscrollbar");
    HScrollBar = new TskSkinScrollBar(this);
    HScrollBar->SetParent(TreePanel);
    HScrollBar->SetAlign(alBottom);
    HScrollBar->SetDefaultHeight(19);
    HScrollBar->SetEnabled(false);
    HScrollBar->SetBothMarkerWidth(19);
    HScrollBar->SetSkinDataName(L"hscrollbar");
    FolderTree = new TskSkinDirTreeView(this);
    FolderTree->SetParent(TreePanel);
    FolderTree->SetAlign(alClient);
    FolderTree->SetHScrollBar(HScrollBar);
    FolderTree->SetVScrollBar(VScrollBar);
    FolderTree->SetObjectTypes(FolderTree->ObjectTypes() | otHidden);
    FolderTree->SetHideSelection(false);
    FolderTree->OnChange = TTVChangedEvent(this, &TskSelDirDlgForm::TreeChange);

    ButtonPanel = new TskSkinPanel(this);
    ButtonPanel->SetParent(this);
    ButtonPanel->SetAlign(alBottom);
    ButtonPanel->SetBorderStyle(bvNone);
    ButtonPanel->SetHeight(50);
    // OK and Cancel close the window at its right edge, as in every dialog of the system, and stay
    // there when the window is resized.
    const int panelWidth = ButtonPanel->Width();
    const auto addButton = [this](const String& caption, int left, TModalResult result) {
        auto* button = new TskSkinButton(this);
        button->SetParent(ButtonPanel);
        button->SetCanFocused(true);
        button->SetBounds(left, 15, 70, 25);
        button->SetDefaultHeight(25);
        button->SetCaption(caption);
        button->SetModalResult(result);
        button->SetAnchors({akTop, akRight});
        return button;
    };
    OKButton = addButton(Text(L"MSG_BTN_OK", L"OK"), panelWidth - 160, mrOk);
    OKButton->SetDefault(true);
    CancelButton = addButton(Text(L"MSG_BTN_CANCEL", L"Cancel"), panelWidth - 80, mrCancel);
    CancelButton->SetCancel(true);
}

String TskSelDirDlgForm::Text(const wchar_t* key, const wchar_t* builtIn) const
{
    TskResourceStrData* table = CtrlSkinData ? CtrlSkinData->ResourceStrData() : nullptr;
    return table ? table->GetResStr(key) : String(builtIn);
}

void TskSelDirDlgForm::UpdateOKButton()
{
    // The drives folder, a virtual folder or an archive the shell opens like a folder has no
    // file-system folder behind it: nothing the callers could record into. The shell's own path is
    // asked for: a virtual folder's name ("Documents") would be looked up in the current directory.
    TskShellFolder* selected = FolderTree->SelectedFolder();
    OKButton->SetEnabled(selected && IsExistingDirectory(selected->FileSystemPath()));
}

void TskSelDirDlgForm::TreeChange(TObject*, TTreeNode*)
{
    if (PathEdit)
        PathEdit->SetText(FolderTree->SelectedPath());
    UpdateOKButton();
}

void TskSelDirDlgForm::PathEditKeyPress(TObject*, wchar_t& key)
{
    if (key != L'\r')
        return;
    // Enter here only navigates; it must not also press the default OK button.
    key = 0;
    const String text = PathEdit->Text();
    if (!text.empty() && IsExistingDirectory(text))
        FolderTree->SelectPath(text);
}

void TskSelDirDlgForm::NewFolderClick(TObject*)
{
    TTreeNode* node = FolderTree->Selected();
    TskShellFolder* selected = FolderTree->SelectedFolder();
    const String parent = selected ? selected->FileSystemPath() : String();
    const String path = parent + L"\\" + Text(L"MSG_NEWFOLDER", L"New Folder");
    if (!node || !IsExistingDirectory(parent) || path.find(L":\\") == String::npos)
        return;
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return;
    if (!::CreateDirectoryW(path.c_str(), nullptr))
        throw EInOutError(FillDialogMessage(Text(L"MSG_FOLDER_NOTCREATED", L"The folder \"{1}\" cannot be created."), path));
    FolderTree->ReloadNode(node);
}

// ---- TskSkinSelectDirectoryDialog ------------------------------------------------------------------

namespace {

// The window's caption, which a program's language file sets on its dialog by name.
void PublishSelectDirectoryDialog(TPublisher<TskSkinSelectDirectoryDialog>& p)
{
    p.Property(L"Title", L"String", &TskSkinSelectDirectoryDialog::Title, &TskSkinSelectDirectoryDialog::Title);
}

}  // namespace

TskSkinSelectDirectoryDialog::TskSkinSelectDirectoryDialog(TComponent* owner)
    : TComponent(owner), TskDialogSkins(this), m_defaultFont(std::make_unique<TFont>())
{
    PublishProperties<TskSkinSelectDirectoryDialog, TComponent>(&PublishSelectDirectoryDialog);
    m_defaultFont->SetName(L"Arial");
    m_defaultFont->SetHeight(14);
}

TskSkinSelectDirectoryDialog::~TskSkinSelectDirectoryDialog() = default;

void TskSkinSelectDirectoryDialog::SetDefaultFont(TFont* value) { m_defaultFont->Assign(value); }

void TskSkinSelectDirectoryDialog::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    ForgetSkinData(component, operation);
}

bool TskSkinSelectDirectoryDialog::Execute()
{
    if (OnShow)
        OnShow(this);
    m_dlgForm = std::make_unique<TskSelDirDlgForm>(Application, CtrlSkinData(), ShowToolBar, ToolButtonsTransparent);
    struct TFormGoes {
        TskSkinSelectDirectoryDialog& dialog;
        ~TFormGoes()
        {
            if (dialog.OnClose)
                dialog.OnClose(&dialog);
            dialog.m_dlgForm.reset();
        }
    } formGoes{*this};
    TskSelDirDlgForm* form = m_dlgForm.get();
    form->SetCaption(Title);
    form->SkinForm->SetBorderIcons({});
    form->SkinForm->SetSkinData(SkinData());
    form->SkinForm->SetMenusSkinData(CtrlSkinData());
    form->SkinForm->SetAlphaBlend(AlphaBlend);
    form->SkinForm->SetAlphaBlendAnimation(AlphaBlendAnimation);
    form->SkinForm->SetAlphaBlendValue(AlphaBlendValue);
    form->SkinForm->SetMinWidth(DialogMinWidth);
    form->SkinForm->SetMinHeight(DialogMinHeight);
    form->TreePanel->SetSkinData(CtrlSkinData());
    form->FolderTree->SetDefaultFont(m_defaultFont.get());
    form->FolderTree->SetSkinData(CtrlSkinData());

    // A start folder that is gone (an unplugged drive, a deleted folder) opens the drives folder. A
    // relative one (typed into a caller's edit) is the folder the process sees under that name; the
    // shell parses only full paths. Should the shell still refuse it, the dialog opens all the same.
    const String start = FullFolderPath(Directory);
    bool startShown = false;
    if (IsExistingDirectory(start)) {
        try {
            form->FolderTree->SelectPath(start);
            startShown = form->FolderTree->Selected() != nullptr;
        } catch (const EInvalidPath&) {
        }
    }
    if (!startShown)
        form->FolderTree->SelectComputerFolder();

    for (TskSkinControl* control : {static_cast<TskSkinControl*>(form->HScrollBar), static_cast<TskSkinControl*>(form->VScrollBar),
                                    static_cast<TskSkinControl*>(form->OKButton), static_cast<TskSkinControl*>(form->CancelButton),
                                    static_cast<TskSkinControl*>(form->ButtonPanel)})
        control->SetSkinData(CtrlSkinData());
    if (form->ToolPanel) {
        form->ToolPanel->SetSkinData(CtrlSkinData());
        form->NewFolderButton->SetSkinData(CtrlSkinData());
        form->PathEdit->SetSkinData(CtrlSkinData());
    }
    form->OKButton->SetDefaultFont(m_defaultFont.get());
    form->CancelButton->SetDefaultFont(m_defaultFont.get());

    int width = DialogWidth > 0 ? DialogWidth : 280;
    int height = DialogHeight > 0 ? DialogHeight : 280;
    if (SkinData() && !SkinData()->Empty()) {
        width = std::max(width, form->SkinForm->GetMinWidth());
        height = std::max(height, form->SkinForm->GetMinHeight());
    }
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    form->TreeChange(form->FolderTree, form->FolderTree->Selected());

    const bool ok = form->ShowModal() == mrOk;
    DialogWidth = form->ClientWidth();
    DialogHeight = form->ClientHeight();
    if (ok) {
        Directory = form->FolderTree->SelectedPath();
        if (OnAccept)
            OnAccept(this);
    }
    return ok;
}
