#include "skin/dialogs/SkinOpenDialog.h"

#include "rtl/FileNames.h"
#include "rtl/FileSystem.h"
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinMessage.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/dialogs/FileDialogNames.h"
#include "skin/dialogs/SkinFileCtrl.h"
#include "skin/dialogs/ToolButtonGlyphs.h"
#include "skin/edits/SkinEdit.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinToolBar.h"
#include "skin/shell/ShellComboBox.h"
#include "skin/shell/ShellFolder.h"
#include "skin/shell/ShellListView.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <windows.h>

namespace {

bool HasWildcard(const String& text) { return text.find_first_of(L"*?") != String::npos; }

String ProgramFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return ExtractFileDir(path);
}

}  // namespace

// ---- TskOpenDlgForm ---------------------------------------------------------------------------------

TskOpenDlgForm::TskOpenDlgForm(TComponent* owner, bool saveMode, TskSkinData* ctrlSkinData, bool flatButtons)
    : TForm(owner), SaveMode(saveMode), CtrlSkinData(ctrlSkinData)
{
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    SkinForm = new TskSkinForm(this);

    ToolBar = new TskSkinToolBar(this);
    ToolBar->SetParent(this);
    ToolBar->SetBorderStyle(bvNone);
    ToolBar->SetAlign(alTop);
    ToolBar->SetDefaultHeight(25);
    ToolBar->SetSkinDataName(L"toolpanel");
    const auto addSpacer = [this](TAlign align, int left) {
        auto* spacer = new TskSkinBevel(this);
        spacer->SetParent(ToolBar);
        spacer->SetLeft(left);
        spacer->SetAlign(align);
        spacer->SetWidth(10);
        spacer->SetShape(bsSpacer);
    };
    addSpacer(alLeft, 0);
    LookInLabel = new TskSkinStdLabel(this);
    LookInLabel->SetParent(ToolBar);
    LookInLabel->SetLeft(10);
    LookInLabel->SetAutoSize(true);
    LookInLabel->SetAlign(alLeft);
    LookInLabel->SetLayout(tlCenter);
    LookInLabel->SetCaption(Text(L"FLV_LOOKIN", L"Look in: "));
    const auto placeToolButton = [this, flatButtons](TskSkinSpeedButton* button, const wchar_t* glyph,
                                                     const wchar_t* fallback, const String& hint) {
        button->SetParent(ToolBar);
        button->SetLeft(Width());
        button->SetAlign(alRight);
        button->SetDefaultHeight(25);
        SetToolButtonGlyph(button, glyph, fallback);
        button->SetHint(hint);
        button->SetShowHint(true);
        button->SetFlat(flatButtons);
    };
    const auto addToolButton = [this, &placeToolButton](const wchar_t* glyph, const wchar_t* fallback,
                                                        const String& hint, TNotifyEvent click) {
        auto* button = new TskSkinSpeedButton(this);
        button->SetDefaultWidth(27);
        button->SetSkinDataName(L"toolbutton");
        placeToolButton(button, glyph, fallback, hint);
        button->OnClick = click;
        return button;
    };
    addSpacer(alRight, Width());
    BackButton = addToolButton(L"SP_BACK", L"<", Text(L"MSG_BTN_BACK_HINT", L"Go To Last Folder Visited"),
                               TNotifyEvent(this, &TskOpenDlgForm::BackClick));
    UpButton = addToolButton(L"SP_UP", L"^", Text(L"MSG_BTN_UP_HINT", L"Up One Level"),
                             TNotifyEvent(this, &TskOpenDlgForm::UpClick));
    NewFolderButton = addToolButton(L"SP_NEWFOLDER", L"+", Text(L"MSG_BTN_NEWFOLDER_HINT", L"Create New Folder"),
                                    TNotifyEvent(this, &TskOpenDlgForm::NewFolderClick));
    addSpacer(alRight, Width());
    ViewMenu = new TskSkinPopupMenu(this);
    const auto addViewItem = [this](const wchar_t* key, const wchar_t* builtIn, TNotifyEvent click) {
        auto* item = new TMenuItem(this);
        item->SetCaption(Text(key, builtIn));
        item->SetRadioItem(true);
        item->OnClick = click;
        ViewMenu->Items()->Add(item);
        return item;
    };
    LargeIconsItem = addViewItem(L"MSG_LV_ICON", L"Large icons", TNotifyEvent(this, &TskOpenDlgForm::LargeIconsClick));
    SmallIconsItem =
        addViewItem(L"MSG_LV_SMALLICON", L"Small icons", TNotifyEvent(this, &TskOpenDlgForm::SmallIconsClick));
    ListItem = addViewItem(L"MSG_LV_LIST", L"List", TNotifyEvent(this, &TskOpenDlgForm::ListClick));
    DetailsItem = addViewItem(L"MSG_LV_DETAILS", L"Details", TNotifyEvent(this, &TskOpenDlgForm::DetailsClick));
    ViewMenuButton = new TskSkinMenuSpeedButton(this);
    ViewMenuButton->SetDefaultWidth(37);
    ViewMenuButton->SetSkinDataName(L"toolmenubutton");
    placeToolButton(ViewMenuButton, L"SP_LVSTYLE", L"=", Text(L"MSG_BTN_VIEWMENU_HINT", L"View Menu"));
    ViewMenuButton->SetSkinPopupMenu(ViewMenu);
    PathComboBox = new TskSkinShellComboBox(this);
    PathComboBox->SetParent(ToolBar);
    PathComboBox->SetLeft(0);
    PathComboBox->SetAlign(alClient);
    PathComboBox->SetWidth(190);
    PathComboBox->SetDropDownCount(10);

    BottomPanel = new TskSkinPanel(this);
    BottomPanel->SetParent(this);
    BottomPanel->SetAlign(alBottom);
    BottomPanel->SetBorderStyle(bvNone);
    BottomPanel->SetHeight(80);
    ListPanel = new TskSkinPanel(this);
    ListPanel->SetParent(this);
    ListPanel->SetAlign(alClient);
    ListPanel->SetBorderStyle(bvFrame);

    HScrollBar = new TskSkinScrollBar(this);
    HScrollBar->SetParent(ListPanel);
    HScrollBar->SetBothMarkerWidth(19);
    HScrollBar->SetAlign(alBottom);
    HScrollBar->SetDefaultHeight(19);
    HScrollBar->SetEnabled(false);
    HScrollBar->SetSkinDataName(L"hscrollbar");
    VScrollBar = new TskSkinScrollBar(this);
    VScrollBar->SetParent(ListPanel);
    VScrollBar->SetKind(sbVertical);
    VScrollBar->SetAlign(alRight);
    VScrollBar->SetDefaultWidth(19);
    VScrollBar->SetEnabled(false);
    VScrollBar->SetSkinDataName(L"vscrollbar");
    FileListView = new TskSkinFileListView(this);
    FileListView->SetParent(ListPanel);
    FileListView->SetViewStyle(vsList);
    FileListView->SetShowColumnHeaders(true);
    FileListView->SetAlign(alClient);
    FileListView->SetHScrollBar(HScrollBar);
    FileListView->SetVScrollBar(VScrollBar);
    FileListView->OnChange = TLVChangeEvent(this, &TskOpenDlgForm::FileListChange);
    FileListView->OnFolderChanged = TNotifyEvent(this, &TskOpenDlgForm::FolderChanged);
    FileListView->OnDblClick = TNotifyEvent(this, &TskOpenDlgForm::FileListDblClick);
    FileListView->SetHideSelection(false);
    FileListView->SetShellComboBox(PathComboBox);
    FileListView->OnKeyPress = TKeyPressEvent(this, &TskOpenDlgForm::FileListKeyPress);
    PathComboBox->SetShellListView(FileListView);

    const int width = ClientWidth();
    FileNameEdit = new TskSkinEdit(this);
    FileNameEdit->SetParent(BottomPanel);
    FileNameEdit->SetBounds(70, 10, width - 160, 21);
    FileNameEdit->SetDefaultHeight(21);
    FileNameEdit->OnKeyPress = TKeyPressEvent(this, &TskOpenDlgForm::FileNameEditKeyPress);
    FileNameEdit->SetAnchors({akLeft, akTop, akRight});
    FilterComboBox = new TskSkinFilterComboBox(this);
    FilterComboBox->SetParent(BottomPanel);
    FilterComboBox->SetBounds(70, 45, width - 160, 21);
    FilterComboBox->SetDefaultHeight(21);
    FilterComboBox->OnChange = TNotifyEvent(this, &TskOpenDlgForm::FilterChange);
    FilterComboBox->SetAnchors({akLeft, akTop, akRight});
    OKButton = new TskSkinButton(this);
    OKButton->SetParent(BottomPanel);
    OKButton->SetCaption(saveMode ? Text(L"MSG_BTN_SAVE", L"&Save") : Text(L"MSG_BTN_OPEN", L"&Open"));
    OKButton->SetCanFocused(true);
    OKButton->SetBounds(width - 80, 10, 70, 25);
    OKButton->SetDefaultHeight(25);
    OKButton->OnClick = TNotifyEvent(this, &TskOpenDlgForm::OKClick);
    OKButton->SetAnchors({akTop, akRight});
    OKButton->SetDefault(true);
    CancelButton = new TskSkinButton(this);
    CancelButton->SetParent(BottomPanel);
    CancelButton->SetCaption(Text(L"MSG_BTN_CANCEL", L"Cancel"));
    CancelButton->SetCanFocused(true);
    CancelButton->SetBounds(width - 80, 45, 70, 25);
    CancelButton->SetDefaultHeight(25);
    CancelButton->SetModalResult(mrCancel);
    CancelButton->SetCancel(true);
    CancelButton->SetAnchors({akTop, akRight});
    const auto addLabel = [this](int top, const String& caption) {
        auto* label = new TskSkinStdLabel(this);
        label->SetParent(BottomPanel);
        label->SetLeft(10);
        label->SetTop(top);
        label->SetAutoSize(true);
        label->SetCaption(caption);
        return label;
    };
    FileNameLabel = addLabel(10, Text(L"MSG_FILENAME", L"File name:"));
    FileTypeLabel = addLabel(45, Text(L"MSG_FILETYPE", L"File type:"));
    SetActiveControl(FileNameEdit);
}

void TskOpenDlgForm::WndProc(TMessage& message)
{
    // Enter in the file list or the name edit is theirs: the list opens the folder under it, both
    // accept a file. Anywhere else it presses the default button.
    if (message.Msg == CM_DIALOGKEY && message.WParam == VK_RETURN &&
        (FileListView->Focused() || FileNameEdit->Focused())) {
        message.Result = 0;
        return;
    }
    TForm::WndProc(message);
}

String TskOpenDlgForm::Text(const wchar_t* key, const wchar_t* builtIn) const
{
    TskResourceStrData* table = CtrlSkinData ? CtrlSkinData->ResourceStrData() : nullptr;
    return table ? table->GetResStr(key) : String(builtIn);
}

String TskOpenDlgForm::Message(const TDialogMessage& message) const
{
    return FillDialogMessage(Text(message.Key, message.BuiltIn), message.Name);
}

String TskOpenDlgForm::ShownFolderPath() const
{
    // The shell's own path of the shown folder: a virtual folder has none, and its name for
    // parsing ("Documents") would otherwise be looked up in the process's current directory.
    TskShellFolder* folder = FileListView->CurrentFolder();
    return folder ? folder->FileSystemPath() : String();
}

void TskOpenDlgForm::Refuse(const TDialogMessage& message)
{
    Refuse(Message(message));
}

void TskOpenDlgForm::Refuse(const String& message)
{
    TskSkinMessage box(nullptr);
    box.SetSkinData(SkinForm->SkinData());
    box.SetCtrlSkinData(CtrlSkinData);
    box.MessageDlg(message, skmtWarning, {skmbOK}, 0);
}

bool TskOpenDlgForm::AskOverwrite(const String& path)
{
    TskSkinMessage box(nullptr);
    box.SetSkinData(SkinForm->SkinData());
    box.SetCtrlSkinData(CtrlSkinData);
    return box.MessageDlg(Text(L"MSG_OVERWRITE", L"Do you want to overwrite old file?") + L"\n" + path, skmtWarning,
                          {skmbOK, skmbCancel}, 0) == mrOk;
}

String TskOpenDlgForm::SelectedFile() const { return FileListView->SelectedFileName(); }

bool TskOpenDlgForm::AcceptTyped(const String& typed)
{
    if (typed.empty())
        return false;
    if (HasWildcard(typed)) {
        // A typed mask filters the list.
        FileListView->SetMask(typed);
        return false;
    }
    const String folder = ShownFolderPath();
    const bool folderOnDisk = IsExistingDirectory(folder);
    if (!IsAbsolutePath(typed) && !folderOnDisk) {
        const String shown = FileListView->CurrentFolder() ? FileListView->CurrentFolder()->DisplayName() : String();
        Refuse(SaveMode ? TDialogMessage{L"MSG_NOTDISKFOLDER_SAVE",
                                         L"\"{1}\" is not a folder on a disk; choose one to save into.", shown}
                        : TDialogMessage{L"MSG_NOTDISKFOLDER_OPEN",
                                         L"\"{1}\" is not a folder on a disk; choose one to open from.", shown});
        return false;
    }
    const String resolved = ResolveTypedPath(folder, typed);
    if (static_cast<int>(resolved.size()) > kMaxPathLength) {
        Refuse(TDialogMessage{L"MSG_PATH_TOOLONG", L"The path is longer than the file system allows."});
        return false;
    }
    if (IsExistingDirectory(resolved)) {
        // A folder name, "..", or a folder path: go there.
        FileListView->OpenPath(resolved);
        FileNameEdit->SetText(String());
        return false;
    }
    const String mask = FilterComboBox->CurrentMask();
    if (SaveMode) {
        const String name = SaveFileName(resolved, mask, DefaultExt);
        const TDialogMessage reason = RefusedPathReason(name);
        if (!reason.empty()) {
            Refuse(reason);
            return false;
        }
        if (!IsExistingDirectory(ExtractFileDir(name))) {
            Refuse(TDialogMessage{L"MSG_FOLDER_MISSING", L"The folder \"{1}\" does not exist.", ExtractFileDir(name)});
            return false;
        }
        if (OverwritePromt && FileExists(name) && !AskOverwrite(name))
            return false;
        FileName = name;
        SetModalResult(mrOk);
        return true;
    }
    String name = resolved;
    if (!FileExists(name)) {
        const String withExtension = SaveFileName(resolved, mask, DefaultExt);
        if (FileExists(withExtension))
            name = withExtension;
    }
    if (CheckFileExists && !FileExists(name)) {
        // Said, not only refused: Open that does nothing leaves the user guessing.
        Refuse(TDialogMessage{L"MSG_FILE_MISSING",
                              L"The file \"{1}\" does not exist. Check the name, or choose a file from the list.",
                              ExtractFileName(name)});
        return false;
    }
    FileName = name;
    SetModalResult(mrOk);
    return true;
}

void TskOpenDlgForm::OKClick(TObject*)
{
    const String typed = FileNameEdit->Text();
    const String selected = SelectedFile();
    // A selected file whose name the edit still shows is taken as it is.
    if (!selected.empty() && !SaveMode && ExtractFileName(selected) == typed) {
        FileName = selected;
        SetModalResult(mrOk);
        return;
    }
    AcceptTyped(typed);
}

void TskOpenDlgForm::FileNameEditKeyPress(TObject*, wchar_t& key)
{
    if (key != L'\r')
        return;
    // Enter works here as OK does; the default button must not act on it a second time.
    key = 0;
    OKClick(this);
}

void TskOpenDlgForm::FileListKeyPress(TObject*, wchar_t& key)
{
    if (key == L'\r' && !SelectedFile().empty())
        OKClick(this);
}

void TskOpenDlgForm::FileListDblClick(TObject*)
{
    const String selected = SelectedFile();
    if (selected.empty())
        return;
    if (SaveMode && OverwritePromt && !AskOverwrite(selected))
        return;
    FileName = selected;
    SetModalResult(mrOk);
}

void TskOpenDlgForm::FileListChange(TObject*, TListItem*, TItemChange)
{
    const String name = ExtractFileName(SelectedFile());
    if (!name.empty())
        FileNameEdit->SetText(name);
    if (OnFolderChange)
        OnFolderChange(this);
}

void TskOpenDlgForm::FilterChange(TObject*)
{
    const String mask = FilterComboBox->CurrentMask();
    FileListView->SetMask(mask);
    const String extension = FilterExtension(mask);
    const String text = FileNameEdit->Text();
    if (SaveMode && !extension.empty() && !text.empty() && !HasWildcard(text))
        FileNameEdit->SetText(ChangeFileExt(text, extension));
}

void TskOpenDlgForm::RecordFolder()
{
    if (TskShellFolder* folder = FileListView->CurrentFolder())
        History.push_back(IdListCopy(folder->FullIdList()));
}

void TskOpenDlgForm::FolderChanged(TObject*)
{
    if (!GoingBack)
        RecordFolder();
    if (FileListView->Items()->Count() > 0)
        FileListView->Items()->Item(0)->SetFocused(true);
    if (OnFolderChange)
        OnFolderChange(this);
}

void TskOpenDlgForm::BackClick(TObject*)
{
    if (History.size() < 2)
        return;
    GoingBack = true;
    struct TBackEnds {
        bool& flag;
        ~TBackEnds() { flag = false; }
    } backEnds{GoingBack};
    // The shown folder is the last entry; the one before it is where Back goes.
    TIdList target = std::move(History[History.size() - 2]);
    History.erase(History.end() - 2);
    History.pop_back();
    FileListView->FollowIdList(target.Get());
    History.push_back(std::move(target));
}

void TskOpenDlgForm::UpClick(TObject*) { FileListView->GoUp(); }

TMenuItem* TskOpenDlgForm::ViewItem(TViewStyle style) const
{
    switch (style) {
    case vsIcon:
        return LargeIconsItem;
    case vsSmallIcon:
        return SmallIconsItem;
    case vsReport:
        return DetailsItem;
    default:
        return ListItem;
    }
}

void TskOpenDlgForm::SetViewStyle(TViewStyle style)
{
    FileListView->SetViewStyle(style);
    ViewItem(style)->SetChecked(true);
}

void TskOpenDlgForm::LargeIconsClick(TObject*) { SetViewStyle(vsIcon); }
void TskOpenDlgForm::SmallIconsClick(TObject*) { SetViewStyle(vsSmallIcon); }
void TskOpenDlgForm::ListClick(TObject*) { SetViewStyle(vsList); }
void TskOpenDlgForm::DetailsClick(TObject*) { SetViewStyle(vsReport); }

void TskOpenDlgForm::NewFolderClick(TObject*)
{
    const String folder = ShownFolderPath();
    if (folder.find(L'\\') == String::npos || !IsExistingDirectory(folder))
        return;
    ++NewFolderCount;
    String name = Text(L"MSG_NEWFOLDER", L"New Folder");
    if (NewFolderCount > 1)
        name += L"(" + std::to_wstring(NewFolderCount) + L")";
    const String path = AppendFileName(folder, name);
    if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return;
    if (!::CreateDirectoryW(path.c_str(), nullptr))
        throw EInOutError(Message({L"MSG_FOLDER_NOTCREATED", L"The folder \"{1}\" cannot be created.", path}));
    FileListView->Reload();
}

// ---- TskSkinOpenDialog ------------------------------------------------------------------------------

namespace {

// The texts a program's language file sets on its dialog by name: the window's caption and the
// named file types.
void PublishOpenDialog(TPublisher<TskSkinOpenDialog>& p)
{
    p.Property(L"Title", L"String", &TskSkinOpenDialog::Title, &TskSkinOpenDialog::Title)
        .Property(L"Filter", L"String", &TskSkinOpenDialog::Filter, &TskSkinOpenDialog::Filter);
}

void PublishSaveDialog(TPublisher<TskSkinSaveDialog>&) {}

}  // namespace

TskSkinOpenDialog::TskSkinOpenDialog(TComponent* owner)
    : TComponent(owner), TskDialogSkins(this), m_files(std::make_unique<TStringList>()), m_defaultFont(std::make_unique<TFont>())
{
    PublishProperties<TskSkinOpenDialog, TComponent>(&PublishOpenDialog);
    m_defaultFont->SetName(L"Arial");
    m_defaultFont->SetHeight(14);
}

TskSkinOpenDialog::~TskSkinOpenDialog() = default;

TskSkinSaveDialog::TskSkinSaveDialog(TComponent* owner) : TskSkinOpenDialog(owner)
{
    PublishProperties<TskSkinSaveDialog, TskSkinOpenDialog>(&PublishSaveDialog);
    Title = L"Save file";
    m_saveMode = true;
}

void TskSkinOpenDialog::SetFileName(const String& value)
{
    m_fileName = value;
    if (m_dlgForm)
        m_dlgForm->FileNameEdit->SetText(value);
}

void TskSkinOpenDialog::SetDefaultFont(TFont* value) { m_defaultFont->Assign(value); }

void TskSkinOpenDialog::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    ForgetSkinData(component, operation);
}

String TskSkinOpenDialog::StartFolder() const
{
    // A folder that is gone (an unplugged drive, a deleted folder) falls back to the next choice. A
    // relative one is the folder the process sees under that name: the shell parses only full paths.
    const String fileFolder = FullFolderPath(ExtractFileDir(m_fileName));
    if (IsExistingDirectory(fileFolder))
        return fileFolder;
    const String initialDir = FullFolderPath(InitialDir);
    if (IsExistingDirectory(initialDir))
        return initialDir;
    return ProgramFolder();
}

bool TskSkinOpenDialog::Execute()
{
    if (OnShow)
        OnShow(this);
    m_dlgForm = std::make_unique<TskOpenDlgForm>(Application, m_saveMode, CtrlSkinData(), ToolButtonsTransparent);
    struct TFormGoes {
        TskSkinOpenDialog& dialog;
        ~TFormGoes()
        {
            if (dialog.OnClose)
                dialog.OnClose(&dialog);
            dialog.m_dlgForm.reset();
        }
    } formGoes{*this};
    TskOpenDlgForm* form = m_dlgForm.get();
    form->OnFolderChange = OnFolderChange;
    form->CheckFileExists = CheckFileExists;
    form->OverwritePromt = OverwritePromt;
    form->DefaultExt = DefaultExt;
    form->SetCaption(Title);
    form->SkinForm->SetBorderIcons({});
    form->SkinForm->SetSkinData(SkinData());
    form->SkinForm->SetMenusSkinData(CtrlSkinData());
    form->SkinForm->SetMinWidth(DialogMinWidth);
    form->SkinForm->SetMinHeight(DialogMinHeight);
    form->SkinForm->SetAlphaBlend(AlphaBlend);
    form->SkinForm->SetAlphaBlendAnimation(AlphaBlendAnimation);
    form->SkinForm->SetAlphaBlendValue(AlphaBlendValue);
    form->SkinForm->SetMenusAlphaBlend(CtrlAlphaBlend);
    form->SkinForm->SetMenusAlphaBlendValue(CtrlAlphaBlendValue);
    form->SkinForm->SetMenusAlphaBlendAnimation(CtrlAlphaBlendAnimation);
    for (TskSkinCustomComboBox* box : {static_cast<TskSkinCustomComboBox*>(form->PathComboBox),
                                       static_cast<TskSkinCustomComboBox*>(form->FilterComboBox)}) {
        box->SetListBoxAlphaBlend(CtrlAlphaBlend);
        box->SetListBoxAlphaBlendValue(CtrlAlphaBlendValue);
        box->SetListBoxAlphaBlendAnimation(CtrlAlphaBlendAnimation);
    }
    form->OKButton->SetDefaultFont(m_defaultFont.get());
    form->CancelButton->SetDefaultFont(m_defaultFont.get());
    form->PathComboBox->SetDefaultFont(m_defaultFont.get());
    form->FileListView->SetDefaultFont(m_defaultFont.get());

    form->SetViewStyle(ListViewStyle);
    // The filter's mask and the hidden items are settled before the folder is opened, so that the
    // start folder is listed once, not once more for each of them.
    form->FilterComboBox->SetFilter(Filter);
    form->FilterComboBox->SetItemIndex(FilterIndex - 1);
    form->FilterChange(form->FilterComboBox);
    if (ShowHiddenFiles)
        form->FileListView->SetObjectTypes(form->FileListView->ObjectTypes() | otHidden);
    try {
        form->FileListView->SetRoot(StartFolder());
    } catch (const Exception&) {
        // A folder the shell will not open all the same: the dialog opens in the program's folder.
        form->FileListView->SetRoot(ProgramFolder());
    }
    form->FileListView->SetHeaderSkinDataName(LVHeaderSkinDataName);
    form->FileListView->SetSkinData(CtrlSkinData());
    form->FileListView->SetMultiSelect(MultiSelection);
    for (TskSkinControl* control :
         {static_cast<TskSkinControl*>(form->ListPanel), static_cast<TskSkinControl*>(form->BottomPanel),
          static_cast<TskSkinControl*>(form->ToolBar), static_cast<TskSkinControl*>(form->HScrollBar),
          static_cast<TskSkinControl*>(form->VScrollBar),
          static_cast<TskSkinControl*>(form->FilterComboBox), static_cast<TskSkinControl*>(form->OKButton),
          static_cast<TskSkinControl*>(form->CancelButton), static_cast<TskSkinControl*>(form->PathComboBox)})
        control->SetSkinData(CtrlSkinData());
    form->FileNameEdit->SetSkinData(CtrlSkinData());
    for (TskSkinSpeedButton* button : std::initializer_list<TskSkinSpeedButton*>{form->UpButton, form->BackButton,
                                                                             form->ViewMenuButton, form->NewFolderButton})
        button->SetSkinData(CtrlSkinData());
    for (TskSkinStdLabel* label : {form->LookInLabel, form->FileNameLabel, form->FileTypeLabel})
        label->SetSkinData(CtrlSkinData());
    form->PathComboBox->SetSkinDataName(L"combobox");

    int width = DialogWidth > 0 ? DialogWidth : 450;
    int height = DialogHeight > 0 ? DialogHeight : 290;
    if (SkinData() && !SkinData()->Empty()) {
        width = std::max(width, form->SkinForm->GetMinWidth());
        height = std::max(height, form->SkinForm->GetMinHeight());
    }
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    if (form->FileListView->Items()->Count() > 0)
        form->FileListView->Items()->Item(0)->SetFocused(true);
    form->FileNameEdit->SetText(ExtractFileName(m_fileName));
    form->RecordFolder();

    const bool ok = form->ShowModal() == mrOk;
    FilterIndex = form->FilterComboBox->ItemIndex() + 1;
    ListViewStyle = form->FileListView->ViewStyle();
    DialogWidth = form->ClientWidth();
    DialogHeight = form->ClientHeight();
    if (ok) {
        // The form settled the name by the one rule; it is returned as it was checked.
        m_fileName = form->FileName;
        m_files->Clear();
        form->FileListView->GetSelectedFiles(m_files.get());
        if (OnAccept)
            OnAccept(this);
    }
    return ok;
}
