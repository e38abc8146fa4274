// The skinned form's window procedure: each message first meets the skinned form's own handling,
// then (unless that took it) the form's saved procedure, then the handling that must follow it.
#include "skin/form/SkinForm.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinBackgroundMessage.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinFormMenuSupport.h"
#include "skin/form/SkinMainMenuBarLink.h"
#include "skin/pixels/PlatformFlags.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/objects/Timer.h"

#include <windowsx.h>

namespace {

bool IsSizingCode(LRESULT code) { return code >= HTLEFT && code <= HTBOTTOMRIGHT; }

}  // namespace

namespace {

// The messages that end the form's open menus and its main-menu mode.
bool ClosesMenus(UINT message)
{
    switch (message) {
    case WM_MOVE: case WM_SIZE: case WM_ACTIVATE: case WM_KILLFOCUS: case WM_CANCELMODE: case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: case WM_PARENTNOTIFY: return true;
    default: return false;
    }
}

}  // namespace

void TskSkinForm::NewWndProc(TMessage& message)
{
    if (ClosesMenus(message.Msg)) {
        HideObjectHint();
        if (m_menuSupport)
            m_menuSupport->CloseMenusOnMessage(message.Msg);
        CancelModeMDIEditors();
    }
    // The saved procedure may free the form, and this object with it (a release message, caFree);
    // so may an object's event handler that our own handling runs.
    const auto alive = LifeWatch();
    if (HandleBeforeSaved(message) && !alive.expired())
        CallSaved(message);
    if (!alive.expired())
        HandleAfterSaved(message);
}

bool TskSkinForm::HandleBeforeSaved(TMessage& m)
{
    const bool frameMode = m_supportNCArea;
    switch (m.Msg) {
    case WM_DESTROY:
        StopTimers();
        MDIChildGone();
        return true;
    case WM_SKINFORM_MDICHILD_FIT:
        FitMaximizedChild();
        return true;
    case WM_SKINDATA_CHANGED:
        if (m_skinData && TskSkinData::FromMessage(m.WParam) == m_skinData)
            FitMDIChildren();
        return true;
    case WM_SIZE:
        ++m_sizeMessages;
        CallSaved(m);
        WMSize(m);
        if (m.WParam == SIZE_MAXIMIZED)
            AdoptSystemMaximize();
        return false;
    case WM_SKINFORM_ADOPT_MAXIMIZED:
        if (m_form->HandleAllocated() && ::IsZoomed(m_form->Handle()) && m_formState != wsMaximized) {
            ::ShowWindow(m_form->Handle(), SW_RESTORE);
            SetWindowState(wsMaximized);
        }
        return true;
    case WM_SIZING:
        m_magneticState.Unstick();
        return true;
    case WM_DISPLAYCHANGE:
        CallSaved(m);
        FollowDisplayChange();
        return false;
    case WM_SETTINGCHANGE:
        CallSaved(m);
        if (m.WParam == SPI_SETWORKAREA)
            FollowDisplayChange();
        return false;
    case WM_MOVING:
        if (m_skinnable)
            WMMoving(m);
        return true;
    case WM_SHOWWINDOW:
        WMShowWindow(m);
        return false;
    case WM_TIMER:
        if (m.WParam == 1)
            FirstShowTimer();
        return true;
    case WM_WINDOWPOSCHANGED:
        CallSaved(m);
        LayerBorderFollowMove(*reinterpret_cast<WINDOWPOS*>(m.LParam));
        return false;
    case WM_SKINDATA_LAYERBORDERS_CHANGED:
        LayerBordersSwitched();
        return true;
    case WM_SKINFORM_BRING_FORWARD:
        BringForward();
        return true;
    case WM_ACTIVATE:
        if (!m_skinnable)
            return true;
        WMActivate(m);
        return false;
    case WM_SETTEXT:
        if (!m_skinnable)
            return true;
        WMSetText(m);
        return false;
    case WM_ERASEBKGND:
        if (IsMDIForm())
            return true;
        WMEraseBkgnd(m);
        return false;
    case WM_SETCURSOR:
        if (frameMode && m_useFormCursorInNCArea && m_skinnable) {
            const LRESULT code = static_cast<short>(LOWORD(m.LParam));
            if (code != HTCLIENT && !IsSizingCode(code))
                m.LParam = MAKELPARAM(HTCLIENT, HIWORD(m.LParam));
        }
        return true;
    case WM_MOUSEACTIVATE:
        if (m_skinnable && IsMDIChild() && !m_formActive && Application && Application->MainForm() &&
            Application->MainForm()->ActiveMDIChild() == m_form) {
            m_formActive = true;
            UpdateCaptionActive(m_formState != wsMaximized);
        }
        return true;
    case WM_GETMINMAXINFO:
        if (m_skinnable) {
            CallSaved(m);
            auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
            info->ptMinTrackSize = {GetMinWidth(), GetMinHeight()};
            info->ptMaxTrackSize = {GetMaxWidth(), GetMaxHeight()};
            return false;
        }
        return true;
    case WM_NCCALCSIZE:
        if (!m_skinnable)
            return true;
        WMNCCalcSize(m);
        return false;
    case WM_NCHITTEST:
        if ((frameMode && m_skinnable && !FrameHidden()) || (!frameMode && m_skinned)) {
            WMNCHitTest(m);
            return false;
        }
        return true;
    case WM_NCPAINT:
        if (!m_skinnable)
            return true;
        PaintFrame(nullptr);
        m.Result = 0;
        return false;
    case WM_NCACTIVATE:
        if (!m_skinnable)
            return true;
        WMNCActivate(m);
        return false;
    case WM_SYNCPAINT:
        if (m_skinnable && m_rolledUp && frameMode) {
            RepaintFrame();
            m.Result = 0;
            return false;
        }
        return true;
    case WM_SYSCOMMAND:
        if ((m.WParam & 0xFFF0) == SC_RESTORE && OnRestore)
            OnRestore(this);
        // The keyboard's menu mode belongs to the skinned menus: the system's menu loop never starts.
        if ((m.WParam & 0xFFF0) != SC_KEYMENU)
            return true;
        // Alt+Space reaches the form as SC_KEYMENU with the space: the system menu.
        if (m_menuSupport && m.LParam == VK_SPACE)
            m_menuSupport->PopupSystemMenuAtButton();
        else if (m_menuSupport && m.LParam == 0)
            m_menuSupport->KeyMenu();
        else if (m_menuSupport)  // Alt+letter the shortcuts did not take: only an item of that letter opens
            m_menuSupport->MainMenuAccelerator(static_cast<WORD>(m.LParam));
        return false;
    case WM_NCLBUTTONDOWN:
        m_sizeMoveInPress = false;
        return true;
    case WM_NCRBUTTONUP:
        // The skinned system menu took the caption's right click: the system's own menu (its
        // WM_CONTEXTMENU) must not follow it.
        if (m.WParam == HTCAPTION && frameMode && m_skinnable && m_menuSupport) {
            m.Result = 0;
            return false;
        }
        return true;
    case WM_ENTERSIZEMOVE:
        m_sizeMoveInPress = true;
        if (frameMode && m_skinnable) {
            ResetObjectStates();
            m_mouseTimer->SetEnabled(false);
            m_activeObject = m_captureObject = -1;
            m_inSizeMove = true;
            m_magneticState.Cursor = {CursorPos().x, CursorPos().y};
            BOOL full = FALSE;
            ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
            m_fullDragSizing = full != FALSE;
        }
        return true;
    case WM_EXITSIZEMOVE:
        if (frameMode && m_skinnable) {
            m_mouseTimer->SetEnabled(false);
            m_activeObject = m_oldActiveObject = m_captureObject = -1;
            m_inSizeMove = m_sizingStarted = false;
            if (m_skinned)
                RepaintFrame();
            if (LayerBorderShown())
                LayerBorderFollowSize();
        }
        return true;
    case WM_SKINDATA_CHANGING:
        if (m_skinData && TskSkinData::FromMessage(m.WParam) == m_skinData) {
            // The container is about to replace the descriptions the objects and controls point into.
            m_skinChanging = true;
            m_skinned = false;
            StopTimers();
            ClearSkinObjects();
            ResetControlsSkin(m_skinData, m_form);
        }
        return true;
    case WM_SKINDATA_LOADED:
        m_skinChanging = false;
        {
            // The frame and every control take the skin first; the form paints once, in the new skin.
            const TDeferredUpdates deferred;
            if (m_skinData && TskSkinData::FromMessage(m.WParam) == m_skinData)
                ApplySkin();
            // Controls may be linked to another skin data than their form: every form walks its own.
            if (TskSkinData* loaded = TskSkinData::FromMessage(m.WParam))
                ApplyControlsSkin(loaded, m_form);
        }
        if (m_form->HandleAllocated() && !TDeferredUpdates::Active())
            ::RedrawWindow(m_form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return true;
    case WM_SKINMENU_CLOSED:
        SkinMenuClose();
        return true;
    case WM_SKINFORM_MDICHILD_MAXIMIZED:
        if (IsMDIForm()) {
            m_mdiChildMaximizedShown = true;
            RepaintFrame();
            if (m_mainMenuBar)
                m_mainMenuBar->ChildMaximized();
        }
        return true;
    case WM_SKINFORM_MDICHILD_RESTORED:
        if (IsMDIForm()) {
            m_mdiChildMaximizedShown = GetMaximizedMDIChild() != nullptr;
            RepaintFrame();
            if (m_mainMenuBar)
                m_mainMenuBar->ChildRestored();
        }
        return true;
    case WM_SKINDATA_STRINGS_CHANGED:
        UpdateObjectHints();
        return true;
    case WM_SKINDATA_SKINNABLEFORM_CHANGED:
        if (m_skinData && TskSkinData::FromMessage(m.WParam) == m_skinData && !IsMDIChild() &&
            m_skinnable != m_skinData->SkinnableForm())
            ChangeSkinnable(m_skinData->SkinnableForm());
        return true;
    case WM_SKINFORM_QUERY:
        m.Result = m_skinnable || !IsWindowsVistaOrLater() ? kSkinFormQuerySkinned : kSkinFormQueryNotSkinned;
        return false;
    case WM_SKIN_PAINT_TO_DC:
        if (!m_skinnable)
            return true;
        if (m.WParam)
            PaintFrame(reinterpret_cast<HDC>(m.WParam));
        m.Result = kSkinPaintToDCDone;
        return false;
    case WM_SKIN_PAINT_TO_DC_CHECKED:
        if (!m_skinnable || m.LParam != kSkinPaintToDCCheck)
            return true;
        if (m.WParam)
            PaintFrame(reinterpret_cast<HDC>(m.WParam));
        m.Result = kSkinPaintToDCCheck;
        return false;
    default:
        return true;
    }
}

void TskSkinForm::HandleAfterSaved(TMessage& m)
{
    const bool frameMode = m_supportNCArea;
    const bool ncObjects = frameMode && m_skinnable;
    auto windowPoint = [&] {
        return ScreenToWindowPoint({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
    };
    auto clientPoint = [&] { return TPoint{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}; };
    // Each step below may run handlers that free the form or change its skin.
    const auto watch = ObjectsWatch();
    switch (m.Msg) {
    case WM_MDIACTIVATE:
        MDIChildActivated();
        break;
    case WM_CREATE:
        m_mdiChildGone = false;
        // The container tells only forms that have a window: a skin it loaded before this window
        // existed is taken now.
        if (m_skinned != (m_skinData && !m_skinData->Empty()))
            ApplySkin();
        break;
    case WM_NCMOUSEMOVE:
        if (ncObjects) {
            const TPoint p = windowPoint();
            ObjectsMouseMove(p.X, p.Y);
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (ncObjects) {
            // The system's move/size loop ran inside this press and took its release: an object that
            // took the press now would stay captured, and the next click anywhere would release it.
            if (m_inSizeMove || m_sizeMoveInPress) {
                m_inSizeMove = m_sizeMoveInPress = false;
                break;
            }
            const TPoint p = windowPoint();
            TestActiveObject(p.X, p.Y, true);
            if (!watch.expired())
                ObjectsMouseDown(mbLeft, p.X, p.Y);
            if (!watch.expired() && m.WParam == HTCAPTION)
                m_captureObject = -1;
        }
        break;
    case WM_NCLBUTTONUP:
        if (ncObjects) {
            const TPoint p = windowPoint();
            try {
                ObjectsMouseUp(mbLeft, p.X, p.Y);
            } catch (...) {
                // The press ends here whatever the object did; its failure is reported, not lost.
                if (!watch.expired())
                    m_captureObject = -1;
                if (Application)
                    Application->HandleException(this);
            }
        }
        break;
    case WM_NCLBUTTONDBLCLK:
        if (ncObjects) {
            const TPoint p = windowPoint();
            TestActiveObject(p.X, p.Y, true);
            if (!watch.expired())
                ObjectsMouseDown(mbLeft, p.X, p.Y);
            if (!watch.expired())
                ObjectsDblClick();
            if (!watch.expired() && m.WParam == HTCAPTION)
                CaptionDblClickFrame();
        }
        break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        if (ncObjects) {
            const TPoint p = windowPoint();
            TestActiveObject(p.X, p.Y, true);
            if (!watch.expired())
                ObjectsMouseDown(mbRight, p.X, p.Y);
            if (!watch.expired() && m.WParam == HTCAPTION) {
                m_captureObject = -1;
                if (m.Msg == WM_NCRBUTTONDOWN && m_menuSupport && !m_disableSystemMenu)
                    m_menuSupport->PopupSystemMenuAtPoint(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
            }
        }
        break;
    case WM_NCRBUTTONUP:
        if (ncObjects) {
            const TPoint p = windowPoint();
            ObjectsMouseUp(mbRight, p.X, p.Y);
        }
        break;
    case WM_MOUSEMOVE:
        if (!frameMode) {
            const TPoint p = clientPoint();
            ObjectsMouseMove(p.X, p.Y);
            if (!watch.expired() && m_clientDragging) {
                POINT cursor = CursorPos();
                if (cursor.x != m_dragStart.x || cursor.y != m_dragStart.y) {
                    m_form->SetBounds(m_form->Left() + cursor.x - m_dragStart.x, m_form->Top() + cursor.y - m_dragStart.y,
                                      m_form->Width(), m_form->Height());
                    m_dragStart = cursor;
                }
            }
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (!frameMode) {
            const TPoint p = clientPoint();
            ObjectsMouseDown(m.Msg == WM_LBUTTONDOWN ? mbLeft : mbRight, p.X, p.Y);
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        const TMouseButton button = m.Msg == WM_LBUTTONUP ? mbLeft : mbRight;
        if (frameMode) {
            ObjectsMouseUp(button, -1, -1);
        } else {
            const TPoint p = clientPoint();
            ObjectsMouseUp(button, p.X, p.Y);
        }
        break;
    }
    // In frame mode the objects lie in the frame: a client point would be read in the wrong place.
    case WM_LBUTTONDBLCLK:
        if (!frameMode) {
            ObjectsMouseDown(mbLeft, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
            if (!watch.expired())
                ObjectsDblClick();
            if (!watch.expired())
                CaptionDblClick();
        }
        break;
    case WM_RBUTTONDBLCLK:
        if (!frameMode)
            ObjectsMouseDown(mbRight, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        break;
    default:
        break;
    }
}

void TskSkinForm::WMActivate(TMessage& m)
{
    m_clientDragging = false;
    CallSaved(m);
    if (IsMDIChild() && m_formState == wsMaximized) {
        UpdateCaptionActive(false);
        return;
    }
    if (m_supportNCArea) {
        const auto watch = ObjectsWatch();
        TestActiveObject(-1, -1, false);
        if (watch.expired())
            return;
        ResetObjectStates();
        RepaintFrame();
    }
    UpdateCaptionActive(true);
}

void TskSkinForm::WMSetText(TMessage& m)
{
    CallSaved(m);
    UpdateWindowMenuItem();
    if (m_form->BorderStyle() == bsNone || (IsMDIChild() && m_formState == wsMaximized))
        return;
    if (m_supportNCArea || !m_skinned)
        RepaintFrame();
    else
        UpdateCaptionText(reinterpret_cast<const wchar_t*>(m.LParam) ? reinterpret_cast<const wchar_t*>(m.LParam) : L"");
}

void TskSkinForm::WMSize(TMessage&)
{
    if (!m_form->HandleAllocated() || ComponentState().Contains(csDesigning))
        return;
    RECT window{};
    ::GetWindowRect(m_form->Handle(), &window);
    m_newWidth = window.right - window.left;
    m_newHeight = window.bottom - window.top;
    if (!m_skinnable)
        return;
    // A client-painted roll-up keeps its own shape and object places until it rolls down.
    if (!m_supportNCArea && m_rolledUp)
        return;
    if (m_skinned) {
        ApplySize(true);
    } else {
        SetFormRegion(true);
        if (m_supportNCArea && !m_region)
            RepaintFrame();
    }
    LayerBorderFollowSize();
    // The logo sits in the middle of the client area: a new size moves it.
    if (m_supportNCArea && !m_logo->Empty() && !IsMDIForm())
        m_form->Invalidate();
}

void TskSkinForm::ApplySize(bool full)
{
    if (ComponentState().Contains(csDesigning) || !m_skinned || !m_form->HandleAllocated())
        return;
    CalcSkinLayout();
    if (full)
        CalcObjectRects();
    SetFormRegion(full);
    if (OnChangeClientRect)
        OnChangeClientRect(m_layout.ClientRectInWindow);
    if (m_supportNCArea) {
        if (!m_region)
            RepaintFrame();
        if (m_skinData->FormInfo().stretcheffect) {
            m_form->Invalidate();
            NotifyChildrenBackground();
        }
    } else {
        m_form->Invalidate();
        ArrangeAreaControls();
    }
}

void TskSkinForm::AdoptSystemMaximize()
{
    // A form shown with its own WindowState maximized is maximized by the system, past the skinned
    // states (the skin's frame, the work area, the restore bounds). Once the show is over, the form
    // is restored and maximized again the skinned way.
    if (!m_skinnable || IsMDIChild() || m_formState == wsMaximized || ComponentState().Contains(csDesigning))
        return;
    ::PostMessageW(m_form->Handle(), WM_SKINFORM_ADOPT_MAXIMIZED, 0, 0);
}

void TskSkinForm::NotifyChildrenBackground()
{
    for (int i = 0; i < m_form->ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(m_form->Controls(i)); child && child->HandleAllocated())
            ::SendMessageW(child->Handle(), WM_SKINBKGND_CHANGED, 0, 0);
}

void TskSkinForm::WMNCActivate(TMessage& m)
{
    HideGlowLayer(TskGlowLayer::Objects);
    HideGlowLayer(TskGlowLayer::MenuObjects);
    m_formActive = m.WParam != 0;
    const auto watch = ObjectsWatch();
    if (!m_formActive)
        TestActiveObject(-1, -1, false);
    if (watch.expired()) {
        m.Result = TRUE;
        return;
    }
    LayerBorderActivation(m_formActive);
    if (IsMDIChild() || (IsMDIForm() && !IsWindowsVistaOrLater()))
        CallSaved(m);
    else
        m.Result = TRUE;
    if (FrameHidden()) {
        UpdateCaptionActive(false);
    } else {
        RepaintFrame();
        UpdateCaptionActive(true);
    }
    if (IsMDIChild() && m_formState == wsMaximized && Application && Application->MainForm())
        Application->MainForm()->Perform(WM_NCPAINT, 1, 0);
    if (m_form->Visible() && m_clientInActiveEffect) {
        if (m_formActive)
            HideInActivePanel();
        else
            ShowInActivePanel();
    }
    MDIChildActivated();
}

void TskSkinForm::WMNCHitTest(TMessage& m)
{
    const POINT screen{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (!m_supportNCArea) {
        const POINT client = m_form->ScreenToClient(screen);
        if (!m_mouseInForm) {
            const auto watch = ObjectsWatch();
            TestActiveObject(client.x, client.y, true);
            if (watch.expired()) {
                m.Result = HTCLIENT;
                return;
            }
            m_mouseInForm = true;
            m_mouseTimer->SetEnabled(true);
        }
        m.Result = ClientHitTest({client.x, client.y});
        return;
    }
    const TPoint p = ScreenToWindowPoint({screen.x, screen.y});
    const TskHitCode code = m_skinned && IsSkinnedNCArea() ? SkinHitTest(p) : DefaultHitTest(p);
    if (!m_mouseTimer->Enabled() && code == hcObject) {
        const auto watch = ObjectsWatch();
        TestActiveObject(p.X, p.Y, true);
        if (watch.expired()) {
            m.Result = code;
            return;
        }
        m_mouseTimer->SetEnabled(true);
    }
    m.Result = code;
}
