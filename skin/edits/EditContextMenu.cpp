#include "skin/edits/EditContextMenu.h"

#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinMenuMessages.h"
#include "skin/menus/SkinMenuGeometry.h"
#include "skin/menus/SkinMenuHost.h"
#include "skin/menus/SkinPopupMenu.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Edit.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/MenuItem.h"

#include <functional>

namespace {

struct TMenuLine {
    const wchar_t* key;      // nullptr for a separator
    const wchar_t* builtIn;  // the caption without a table
};

String CaptionOf(const TMenuLine& line, TskResourceStrData* captions)
{
    return captions ? captions->GetResStr(line.key) : String(line.builtIn);
}

void AddItem(TskSkinPopupMenu* menu, const String& caption, bool enabled, std::function<void()> action)
{
    auto* item = new TMenuItem(menu);  // owned by the menu, freed with it
    item->SetCaption(caption);
    item->SetEnabled(enabled);
    if (action)
        item->OnClick = [action = std::move(action)](TObject*) { action(); };
    menu->Items()->Add(item);
}

void AddSeparator(TskSkinPopupMenu* menu) { AddItem(menu, L"-", true, nullptr); }

TComponent* PopupFormFor(TControl* control)
{
    TForm* form = GetParentForm(control);
    if (form && form->FormStyle() == fsMDIChild && Application->MainForm())
        return Application->MainForm();
    return form;
}

}  // namespace

bool ClipboardHasText()
{
    // Asks for the format only: opening the clipboard fails while another program holds it, and
    // fetching the text would wait on its owner to render it.
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

POINT ContextMenuPoint(TControl* control, LPARAM messagePoint)
{
    const TPoint requested{static_cast<short>(LOWORD(messagePoint)), static_cast<short>(HIWORD(messagePoint))};
    const POINT origin = control->ClientOrigin();
    const TPoint p = ContextMenuPosition(requested, {origin.x, origin.y, origin.x + control->Width(), origin.y + control->Height()});
    return {p.X, p.Y};
}

TskResourceStrData* FormCaptionTable(TControl* control)
{
    TskSkinMenuHost* host = FindSkinForm(GetParentForm(control));
    TskSkinData* skin = host ? host->HostSkinData() : nullptr;
    return skin ? skin->ResourceStrData() : nullptr;
}

std::unique_ptr<TskSkinPopupMenu> ShowEditContextMenu(TCustomEdit* edit, const TskEditMenuState& state,
                                                      TskResourceStrData* captions, POINT point)
{
    static constexpr TMenuLine kUndo{L"EDIT_UNDO", L"Undo"}, kCut{L"EDIT_CUT", L"Cut"}, kCopy{L"EDIT_COPY", L"Copy"},
        kPaste{L"EDIT_PASTE", L"Paste"}, kDelete{L"EDIT_DELETE", L"Delete"}, kSelectAll{L"EDIT_SELECTALL", L"Select All"};
    auto menu = std::make_unique<TskSkinPopupMenu>(edit);
    menu->SetPopupForm(PopupFormFor(edit));
    TskSkinPopupMenu* m = menu.get();
    AddItem(m, CaptionOf(kUndo, captions), state.canUndo, [edit] { edit->Undo(); });
    AddSeparator(m);
    AddItem(m, CaptionOf(kCut, captions), state.hasSelection && !state.readOnly, [edit] { edit->CutToClipboard(); });
    AddItem(m, CaptionOf(kCopy, captions), state.hasSelection, [edit] { edit->CopyToClipboard(); });
    AddItem(m, CaptionOf(kPaste, captions), ClipboardHasText() && !state.readOnly, [edit] { edit->PasteFromClipboard(); });
    AddItem(m, CaptionOf(kDelete, captions), state.hasSelection && !state.readOnly, [edit] { edit->ClearSelection(); });
    AddSeparator(m);
    AddItem(m, CaptionOf(kSelectAll, captions), !state.allSelected, [edit] { edit->SelectAll(); });
    menu->PopupAtPointForControl(edit, point.x, point.y);
    return menu;
}

TskEditContextMenu::TskEditContextMenu() = default;

TskEditContextMenu::~TskEditContextMenu() = default;

bool TskEditContextMenu::Answer(TMessage& message, TCustomEdit* edit, const TDescribe& describe)
{
    switch (message.Msg) {
    case WM_CONTEXTMENU: {
        if (edit->PopupMenu())
            return false;
        m_menu.reset();
        TskEditMenuState state;
        TskResourceStrData* captions = describe(state);
        m_menu = ShowEditContextMenu(edit, state, captions, ContextMenuPoint(edit, message.LParam));
        message.Result = 0;
        return true;
    }
    case WM_SKINMENU_COMMAND:
        m_menu.reset();
        return true;
    }
    return false;
}
