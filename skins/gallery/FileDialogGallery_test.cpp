// The file dialogs' gallery: the open dialog (details view), the save dialog (list view, a proposed
// name and a type filter) and the select-folder dialog with its tool strip, on the shell galleries'
// folder, in each skin we ship and, for the translations, in Office2007 with the German and French
// texts of Chatvault's language files: the library's texts and the titles and file types the
// programs' forms take from them. Captured from the display inside each dialog's modal loop.
#include "skins/gallery/GalleryFolder.h"
#include "skins/gallery/GalleryLanguage.h"
#include "skins/gallery/GalleryTesting.h"

#include "skin/dialogs/SkinOpenDialog.h"
#include "skin/dialogs/SkinSelectDirectoryDialog.h"
#include "skin/shell/ShellListView.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// A skin as the gallery shows it; "<skin> <language>" carries the texts of Chatvault's language file
// over the library's English defaults, as Chatvault loads them.
class FileDialogGallery : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        name = GetParam();
        const auto blank = name.find(L' ');
        data.LoadFromCompressedFile(BuiltSkin(name.substr(0, blank)));
        if (blank == String::npos)
            return;
        language = std::make_unique<TGalleryLanguage>(name.substr(blank + 1));
        data.SetResourceStrData(&language->texts);
    }
    // A form's text in this case's language; `english` without one.
    String FormText(const wchar_t* formClass, const wchar_t* key, const wchar_t* english)
    {
        return language ? language->FormText(formClass, key) : String(english);
    }
    void TearDown() override { data.SetResourceStrData(nullptr); }

    // Runs the dialog in this case's skin, captures its window once it shows with its list or tree
    // filled, and compares the picture with golden/<case><pictureName>.png.
    template <class Dialog>
    void ExpectLooksAsGolden(Dialog& dialog, const wchar_t* pictureName)
    {
        dialog.SetSkinData(&data);
        dialog.SetCtrlSkinData(&data);
        static std::function<void()> capture;
        std::unique_ptr<TBitmap> picture;
        capture = [&] {
            TForm* form = dialog.DlgForm();
            if (!form || !::IsWindowVisible(form->Handle()) || picture)
                return;
            ::RedrawWindow(form->Handle(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            testing_support::PumpPending();
            testing_support::ShowPaintedOnDisplay();
            picture = CaptureScreen(WindowRect(form->Handle()));
            form->SetModalResult(mrCancel);
        };
        // The mouse stays off the dialog: a button under it would show its hover glow.
        ::SetCursorPos(0, 0);
        testing_support::TakeQueuedInput();
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { capture(); });
        dialog.Execute();
        ::KillTimer(nullptr, timer);
        capture = nullptr;
        ASSERT_NE(picture, nullptr);
        ExpectLooksLikeGalleryGolden(*picture, Suffix() + pictureName);
    }
    String Suffix() const
    {
        String suffix = name;
        for (wchar_t& c : suffix)
            if (c == L' ')
                c = L'_';
        return suffix;
    }

    String name;
    TskSkinData data{nullptr};
    std::unique_ptr<TGalleryLanguage> language;
    TGalleryFolder folder;
};

TEST_P(FileDialogGallery, TheOpenDialogLooksAsItsGoldenPicture)
{
    // As Clipferry's Browse opens it.
    TskSkinOpenDialog dialog(nullptr);
    dialog.InitialDir = folder.Path();
    dialog.Title = FormText(L"TCFY_MainForm", L"dlgOpen.Title", L"Open file");
    dialog.Filter = FormText(L"TCFY_MainForm", L"dlgOpen.Filter", L"Videos|*.avi;*.flv|All files|*.*");
    // The details' headers, type names and dates are the system shell's, in the system's language
    // (English under the test's Wine): the translations show the list style, all of it ours.
    dialog.ListViewStyle = language ? vsList : vsReport;
    ExpectLooksAsGolden(dialog, L"_open_dialog");
}

TEST_P(FileDialogGallery, TheSaveDialogLooksAsItsGoldenPicture)
{
    // As Chatvault's record setup opens it, for a recording in the MPEG4 Avi format.
    TskSkinSaveDialog dialog(nullptr);
    dialog.SetFileName(folder.Path() + L"\\recording.avi");
    dialog.Title = FormText(L"TfrmRecordApplyForm", L"sd.Title", L"Save file");
    dialog.Filter = L"MPEG4 Avi (*.avi)|*.avi|" + FormText(L"TfrmRecordApplyForm", L"sd.Filter", L"All files|*.*");
    ExpectLooksAsGolden(dialog, L"_save_dialog");
}

TEST_P(FileDialogGallery, TheSelectFolderDialogLooksAsItsGoldenPicture)
{
    TskSkinSelectDirectoryDialog dialog(nullptr);
    dialog.Title = FormText(L"TfrmRecordApplyForm", L"sdFolder.Title", L"Select folder");
    dialog.ShowToolBar = true;
    dialog.Directory = folder.Path() + L"\\Recordings";
    // Low enough that the tree ends above the desktop's own items, which differ from one machine to the next.
    dialog.DialogHeight = 230;
    ExpectLooksAsGolden(dialog, L"_selectfolder_dialog");
}

INSTANTIATE_TEST_SUITE_P(Skins, FileDialogGallery,
                         testing::Values(L"Office2007", L"Default", L"Ember", L"Office2007 German", L"Office2007 French"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             std::string text = StringToUtf8(info.param);
                             for (char& c : text)
                                 if (c == ' ')
                                     c = '_';
                             return text;
                         });

}  // namespace
