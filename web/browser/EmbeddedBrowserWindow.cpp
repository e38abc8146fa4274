// The embedded browser's window side: its window procedure, the owner form's hook that tames the
// control's dialogs, the subclassing of the control's child windows for focus, and the refocus
// message of the focus control.
#include "web/browser/EmbeddedBrowser.h"

#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Icon.h"
#include "web/download/WebCoreTools.h"
#include "web/browser/BrowserText.h"
#include "web/browser/BrowserUnit.h"
#include "web/browser/DocHost.h"
#include "web/browser/WebFocusControl.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kChildSubclassId = 0x4E42;
constexpr DWORD kScriptErrorDialogStyle = 0x410101;
constexpr UINT kTerminatingMessage = 0xB02B;

bool IsControlDialogClass(const String& className)
{
    return className == L"#32770" || className == L"Internet Explorer_TridentDlgFrame";
}

}  // namespace

void TEmbeddedBrowser::WndProc(TMessage& message)
{
    bool stop = false;
    switch (message.Msg) {
    case WM_CLOSE:
        if (OnCloseQuery) {
            bool canClose = true;
            OnCloseQuery(this, canClose);
            stop = !canClose;
        }
        break;
    case CM_DIALOGKEY:
        stop = !Focused() && !(HandleAllocated() && ::IsChild(Handle(), ::GetFocus()));
        break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        if (ArrowKeyInFolderView(message))
            stop = true;
        if (OnKeyDown) {
            WORD key = static_cast<WORD>(message.WParam);
            OnKeyDown(this, key, (static_cast<UINT>(message.LParam) >> 16) & 0xFF, KeyDataToShiftState(message.LParam));
            message.WParam = key;
        }
        break;
    case CN_KEYUP:
    case CN_SYSKEYUP:
        if (OnKeyUp) {
            WORD key = static_cast<WORD>(message.WParam);
            OnKeyUp(this, key, (static_cast<UINT>(message.LParam) >> 16) & 0xFF, KeyDataToShiftState(message.LParam));
            message.WParam = key;
        }
        break;
    case WM_WEBREFOCUS:
        Refocus();
        return;
    case CM_VISIBLECHANGED:
        break;
    default:
        break;
    }
    if (!stop && !(message.Msg == kTerminatingMessage && Application && Application->Terminated()))
        TCustomEmbeddedBrowser::WndProc(message);
    if (m_enableMessageHandler && message.Msg == CN_KEYDOWN && message.WParam == VK_RETURN)
        message.Result = 0;
    if (OnMessage) {
        MSG msg{HandleAllocated() ? Handle() : nullptr, message.Msg, message.WParam, message.LParam, 0, {}};
        bool handled = message.Result != 0;
        OnMessage(this, msg, handled);
        message.Result = handled ? 1 : 0;
    }
    // A press in the page reaches us as the child's parent notice; nothing else is a click, whatever
    // its WParam holds.
    if (message.Msg == WM_PARENTNOTIFY && OnClick) {
        const UINT event = LOWORD(message.WParam);
        if (event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN) {
            const TShiftState shift = KeysToShiftState(HIWORD(message.WParam));
            OnClick(this, event == WM_LBUTTONDOWN ? mbLeft : mbRight, shift,
                    static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam)));
        }
    }
}

bool TEmbeddedBrowser::ArrowKeyInFolderView(TMessage& message)
{
    const WPARAM key = message.WParam;
    if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN)
        return false;
    const HWND list = HandleAllocated() ? FindChildWindow(L"SysListView32") : nullptr;
    if (!list)
        return false;
    const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    const UINT direction = key == VK_LEFT ? LVNI_TOLEFT : key == VK_UP ? LVNI_ABOVE : key == VK_RIGHT ? LVNI_TORIGHT
                                                                                                          : LVNI_BELOW;
    const int next = ListView_GetNextItem(list, focused, direction);
    if (next >= 0 && next != focused) {
        if (!(::GetKeyState(VK_SHIFT) & 0x8000) && focused >= 0)
            ListView_SetItemState(list, focused, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(list, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, next, FALSE);
        ::SendMessageW(list, WM_SETFOCUS, 0, 0);
    }
    message.Result = 1;
    return true;
}

void TEmbeddedBrowser::Refocus()
{
    TForm* form = GetParentForm(this);
    if (!form || !dynamic_cast<TEmbeddedBrowser*>(form->ActiveControl()))
        return;
    auto* browser = static_cast<TEmbeddedBrowser*>(form->ActiveControl());
    form->SetActiveControl(browser);
    browser->UIActivate();
}

void TEmbeddedBrowser::SubclassChildWindows(TObject*)
{
    if (m_subclassed[0] || !HandleAllocated())
        return;
    if (const HWND list = FindChildWindow(L"SysListView32")) {
        m_subclassed[0] = list;
    } else {
        m_subclassed[0] = ::GetWindow(Handle(), GW_CHILD);
        m_subclassed[1] = m_subclassed[0] ? ::GetWindow(m_subclassed[0], GW_CHILD) : nullptr;
    }
    for (HWND window : m_subclassed) {
        if (window)
            ::SetWindowSubclass(window, &TEmbeddedBrowser::ChildSubclassProc, kChildSubclassId,
                                reinterpret_cast<DWORD_PTR>(this));
    }
}

void TEmbeddedBrowser::ReleaseChildWindows()
{
    for (HWND& window : m_subclassed) {
        if (window && ::IsWindow(window))
            ::RemoveWindowSubclass(window, &TEmbeddedBrowser::ChildSubclassProc, kChildSubclassId);
        window = nullptr;
    }
}

LRESULT CALLBACK TEmbeddedBrowser::ChildSubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                                     DWORD_PTR data)
{
    auto* browser = reinterpret_cast<TEmbeddedBrowser*>(data);
    const LRESULT result = ::DefSubclassProc(hwnd, msg, wparam, lparam);
    try {
        if (msg == WM_DESTROY) {
            browser->ReleaseChildWindows();
        } else if (msg == WM_SETFOCUS) {
            if (TForm* form = GetParentForm(browser); form && form->ActiveControl() != browser)
                form->SetActiveControl(browser);
            browser->UIActivate();
        }
    } catch (...) {
        if (Application)
            Application->HandleException(browser);
    }
    return result;
}

void TEmbeddedBrowser::HookOwnerForm()
{
    TBrowserUnit& unit = TBrowserUnit::Instance();
    auto* form = dynamic_cast<TForm*>(Owner());
    if (unit.OwnerFormHooker() || !form || m_ownerForm)
        return;
    m_ownerForm = form;
    m_ownerFormWindowProc = form->WindowProc;
    form->WindowProc = TWndMethod(this, &TEmbeddedBrowser::OwnerFormWindowProc);
    unit.SetOwnerFormHooker(this);
}

void TEmbeddedBrowser::UnhookOwnerForm()
{
    if (!m_ownerForm)
        return;
    if (m_ownerForm->WindowProc == TWndMethod(this, &TEmbeddedBrowser::OwnerFormWindowProc))
        m_ownerForm->WindowProc = m_ownerFormWindowProc;
    m_ownerForm = nullptr;
    TBrowserUnit& unit = TBrowserUnit::Instance();
    if (unit.OwnerFormHooker() == this)
        unit.SetOwnerFormHooker(nullptr);
}

void TEmbeddedBrowser::OwnerFormWindowProc(TMessage& message)
{
    if (message.Msg == WM_ACTIVATE && LOWORD(message.WParam) == WA_INACTIVE && message.LParam) {
        const HWND dialog = reinterpret_cast<HWND>(message.LParam);
        if (IsControlDialog(dialog))
            InspectActivatedDialog(dialog);
    }
    if (message.Msg == CM_DIALOGCHAR && IsCharForThePage(message.LParam))
        return;  // typed into the page: no button or label of the form takes it as its mnemonic
    m_ownerFormWindowProc(message);
}

bool TEmbeddedBrowser::IsCharForThePage(LPARAM keyData)
{
    // A character typed with Alt held is a mnemonic wherever the keyboard is, as in every dialog; a
    // plain one is the page's only while the page has the keyboard, else the form's buttons and
    // labels take it as before.
    constexpr LPARAM kAltDown = LPARAM{KF_ALTDOWN} << 16;
    if ((keyData & kAltDown) != 0 || !HandleAllocated())
        return false;
    const HWND focus = ::GetFocus();
    return focus && (focus == Handle() || ::IsChild(Handle(), focus));
}

bool TEmbeddedBrowser::IsControlDialog(HWND dialog) const
{
    // Only the control's own dialogs: of this thread, of the dialog classes, raised while the control
    // says it shows one, and owned (through any chain) by the browser or the form it sits on. The
    // program's own message boxes and property pages, and other programs' windows, stay untouched.
    if (!::IsWindow(dialog) || ::GetWindowThreadProcessId(dialog, nullptr) != ::GetCurrentThreadId())
        return false;
    if (!IsControlDialogClass(WindowClassName(dialog)))
        return false;
    const TDocHost* host = DocHostOf();
    if (!host || !host->ControlShowsDialog() || !const_cast<TEmbeddedBrowser*>(this)->HandleAllocated())
        return false;
    const HWND browserWindow = const_cast<TEmbeddedBrowser*>(this)->Handle();
    const HWND formWindow = ::GetAncestor(browserWindow, GA_ROOT);
    for (HWND owner = ::GetWindow(dialog, GW_OWNER); owner; owner = ::GetWindow(owner, GW_OWNER)) {
        if (owner == browserWindow || owner == formWindow || ::IsChild(browserWindow, owner))
            return true;
    }
    return false;
}

void TEmbeddedBrowser::InspectActivatedDialog(HWND dialog)
{
    const String caption = WindowText(dialog);
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE));
    TDialogBoxes& boxes = *m_dialogBoxes;
    String newCaption = boxes.NewCaption;
    bool disableAll = boxes.DisableAll;
    if (OnShowDialog)
        OnShowDialog(this, dialog, exStyle, caption, newCaption, disableAll);
    if (disableAll) {
        ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    if (boxes.ReplaceIcon && Application && Application->Icon() && Application->Icon()->Handle())
        ::SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Application->Icon()->Handle()));
    if (boxes.ReplaceCaption)
        ::SetWindowTextW(dialog, ReplaceDialogCaption(caption, newCaption).c_str());
    if (!m_disableErrors->ScriptErrorsSuppressed)
        return;
    if (ContainsNoCase(caption, L"SCRIPT")) {
        ::PostMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        ::PostMessageW(dialog, WM_LBUTTONUP, 0, 0);
        ::SendMessageW(dialog, WM_CLOSE, 0, 0);
        if (Application)
            Application->ProcessMessages();
    } else if (ContainsNoCase(caption, L"ERROR") || exStyle == kScriptErrorDialogStyle) {
        ::DestroyWindow(dialog);
    }
}
