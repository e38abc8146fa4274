#include "toolkit/controls/Control.h"

#include "toolkit/controls/ActnList.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/FormServices.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/MouseTracking.h"
#include "toolkit/controls/SizeConstraints.h"
#include "toolkit/controls/WinControl.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

TShiftState KeysToShiftState(WPARAM keys)
{
    TShiftState shift;
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    if (::GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

TShiftState KeyDataToShiftState(LPARAM keyData)
{
    TShiftState shift;
    if (::GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (::GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    if (keyData & (1 << 29)) shift.Include(ssAlt);  // the context code: Alt held
    return shift;
}

void RegisterControlEnums()
{
    RegisterEnum<TAlign>(L"TAlign", {L"alNone", L"alTop", L"alBottom", L"alLeft", L"alRight", L"alClient", L"alCustom"});
    RegisterEnum<TAnchorKind>(L"TAnchorKind", {L"akLeft", L"akTop", L"akRight", L"akBottom"});
    RegisterEnum<TAlignment>(L"TAlignment", {L"taLeftJustify", L"taRightJustify", L"taCenter"});
    RegisterEnum<TBiDiMode>(L"TBiDiMode", {L"bdLeftToRight", L"bdRightToLeft", L"bdRightToLeftNoAlign",
                                           L"bdRightToLeftReadingOnly"});
    RegisterEnum<TFormBorderStyle>(L"TFormBorderStyle", {L"bsNone", L"bsSingle", L"bsSizeable", L"bsDialog",
                                                         L"bsToolWindow", L"bsSizeToolWin"});
}

namespace {

void PublishControl(TPublisher<TControl>& p)
{
    p.Property(L"Left", L"Integer", &TControl::Left, &TControl::SetLeft)
        .Property(L"Top", L"Integer", &TControl::Top, &TControl::SetTop)
        .Property(L"Width", L"Integer", &TControl::Width, &TControl::SetWidth)
        .Property(L"Height", L"Integer", &TControl::Height, &TControl::SetHeight)
        .Property(L"Constraints", L"TSizeConstraints", &TControl::Constraints, &TControl::SetConstraints)
        .Property(L"Cursor", L"TCursor", &TControl::Cursor, &TControl::SetCursor)
        .Property(L"Hint", L"String", &TControl::Hint, &TControl::SetHint);
}

}  // namespace

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      WindowProc(this, &TControl::WndProc),
      m_font(std::make_unique<TFont>()),
      m_constraints(std::make_unique<TSizeConstraints>())
{
    PublishProperties<TControl, TComponent>(&PublishControl);
    m_font->OnChange = TNotifyEvent(this, &TControl::FontChange);
    m_constraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChange);
}

TControl::~TControl()
{
    BeginDestroy();
    SetAction(nullptr);
    SetPopupMenu(nullptr);
    ForgetMouseControl(this);
    if (m_parent)
        m_parent->RemoveControl(this);
}

LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam)
{
    TMessage message{msg, wparam, lparam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) {
        // Without csDoubleClicks a second click is just another press.
        if (!m_controlStyle.Contains(csDoubleClicks)) {
            switch (message.Msg) {
            case WM_LBUTTONDBLCLK: message.Msg = WM_LBUTTONDOWN; break;
            case WM_RBUTTONDBLCLK: message.Msg = WM_RBUTTONDOWN; break;
            case WM_MBUTTONDBLCLK: message.Msg = WM_MBUTTONDOWN; break;
            }
        }
        if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK)
            m_controlState.Include(csLButtonDown);
        else if (message.Msg == WM_LBUTTONUP)
            m_controlState.Exclude(csLButtonDown);
    }
    Dispatch(message);
}

void TControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
        SendCancelMode();
        if (m_controlStyle.Contains(csCaptureMouse))
            SetMouseCapture(true);
        if (m_controlStyle.Contains(csClickEvents))
            m_controlState.Include(csClicked);
        DoMouseDown(message, mbLeft, {});
        return;
    case WM_LBUTTONDBLCLK:
        SendCancelMode();
        DblClick();
        DoMouseDown(message, mbLeft, {ssDouble});
        return;
    case WM_RBUTTONDOWN: DoMouseDown(message, mbRight, {}); return;
    case WM_RBUTTONDBLCLK: DoMouseDown(message, mbRight, {ssDouble}); return;
    case WM_MBUTTONDOWN: DoMouseDown(message, mbMiddle, {}); return;
    case WM_MBUTTONDBLCLK: DoMouseDown(message, mbMiddle, {ssDouble}); return;
    case WM_LBUTTONUP:
        if (m_controlStyle.Contains(csCaptureMouse))
            SetMouseCapture(false);
        if (m_controlState.Contains(csClicked)) {
            m_controlState.Exclude(csClicked);
            const POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            const RECT client = ClientRect();
            if (::PtInRect(&client, point))
                Click();
        }
        DoMouseUp(message, mbLeft);
        return;
    case WM_RBUTTONUP: DoMouseUp(message, mbRight); return;
    case WM_MBUTTONUP: DoMouseUp(message, mbMiddle); return;
    case WM_MOUSEMOVE:
        MouseMove(KeysToShiftState(message.WParam), GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: CMMouseEnterLeave(message); return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED: Invalidate(); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(message); return;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(message); return;
    case CM_BIDIMODECHANGED: Invalidate(); return;
    case WM_CONTEXTMENU:
        WMContextMenu(message);
        if (message.Result)
            return;
        break;
    }
    DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message)
{
    // A control without a window keeps its text itself, answering the window-text messages.
    switch (message.Msg) {
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<wchar_t*>(message.LParam);
        const size_t capacity = message.WParam;
        if (!buffer || capacity == 0) {
            message.Result = 0;
            return;
        }
        const size_t count = std::min(m_text.size(), capacity - 1);
        std::memcpy(buffer, m_text.data(), count * sizeof(wchar_t));
        buffer[count] = L'\0';
        message.Result = static_cast<LRESULT>(count);
        return;
    }
    case WM_GETTEXTLENGTH: message.Result = static_cast<LRESULT>(m_text.size()); return;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const wchar_t*>(message.LParam);
        m_text = text ? text : L"";
        message.Result = TRUE;
        return;
    }
    }
}

void TControl::SendCancelMode()
{
    SendCancelModeToForm(this);
}

void TControl::DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra)
{
    if (m_controlStyle.Contains(csNoStdEvents))
        return;
    MouseDown(button, KeysToShiftState(message.WParam) | extra, GET_X_LPARAM(message.LParam),
              GET_Y_LPARAM(message.LParam));
}

void TControl::DoMouseUp(TMessage& message, TMouseButton button)
{
    if (m_controlStyle.Contains(csNoStdEvents))
        return;
    MouseUp(button, KeysToShiftState(message.WParam), GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
}

void TControl::CMMouseEnterLeave(TMessage& message)
{
    if (ComponentState().Contains(csDesigning))
        return;
    const TNotifyEvent& event = message.Msg == CM_MOUSEENTER ? OnMouseEnter : OnMouseLeave;
    if (event)
        event(this);
}

void TControl::CMVisibleChanged(TMessage&)
{
    InvalidateControl(true, m_visible && m_controlStyle.Contains(csOpaque));
}

void TControl::Click()
{
    TBasicAction* action = Action();
    if (OnClick && action && !(OnClick == action->OnExecute))
        OnClick(this);
    else if (!ComponentState().Contains(csDesigning) && m_actionLink)
        m_actionLink->Execute(this);
    else if (OnClick)
        OnClick(this);
}

TBasicAction* TControl::Action() const
{
    return m_actionLink ? m_actionLink->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* action)
{
    if (action == Action())
        return;
    if (!action) {
        if (TBasicAction* old = Action())
            old->RemoveFreeNotification(this);
        m_actionLink.reset();
        return;
    }
    if (!m_actionLink) {
        m_actionLink = std::make_unique<TControlActionLink>(this);
        m_actionLink->OnChange = TNotifyEvent(this, &TControl::ActionLinkChange);
    } else if (TBasicAction* old = Action()) {
        old->RemoveFreeNotification(this);
    }
    m_actionLink->SetAction(action);
    action->FreeNotification(this);
    ActionChange(action, ComponentState().Contains(csLoading));
}

void TControl::ActionLinkChange(TObject* sender)
{
    if (m_actionLink && m_actionLink->Action())
        ActionChange(sender, false);
}

void TControl::ActionChange(TObject*, bool)
{
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    if (menu == m_popupMenu)
        return;
    if (m_popupMenu)
        m_popupMenu->RemoveFreeNotification(this);
    m_popupMenu = menu;
    if (menu)
        menu->FreeNotification(this);
}

void TControl::WMContextMenu(TMessage& message)
{
    if (!m_popupMenu || !m_popupMenu->AutoPopup())
        return;
    POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    if (point.x == -1 && point.y == -1)  // from the keyboard: under the control's corner
        point = ClientToScreen({0, 0});
    m_popupMenu->SetPopupComponent(this);
    m_popupMenu->Popup(point.x, point.y);
    message.Result = 1;
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent)
        return;
    for (TControl* ancestor = parent; ancestor; ancestor = ancestor->m_parent)
        if (ancestor == this)
            throw EInvalidOperation(L"A control cannot have itself or a child as its parent");
    if (m_parent)
        m_parent->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    width = m_constraints->ConstrainWidth(width);
    height = m_constraints->ConstrainHeight(height);
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    InvalidateControl(m_visible, false);
    const bool resized = StoreBounds(left, top, width, height);
    InvalidateControl(m_visible, false);
    RequestAlign();
    if (resized && !ComponentState().Contains(csLoading))
        Resize();
}

bool TControl::StoreBounds(int left, int top, int width, int height)
{
    const bool resized = width != m_width || height != m_height;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (!m_placedByParent)
        UpdateAnchorRules();
    return resized;
}

void TControl::SetBoundsByParent(int left, int top, int width, int height)
{
    m_placedByParent = true;
    try {
        SetBounds(left, top, width, height);
    } catch (...) {
        m_placedByParent = false;
        throw;
    }
    m_placedByParent = false;
}

void TControl::SetBoundsRect(const RECT& rect)
{
    SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

RECT TControl::ClientRect() const
{
    return {0, 0, m_width, m_height};
}

int TControl::ClientWidth() const
{
    const RECT client = ClientRect();
    return client.right - client.left;
}

int TControl::ClientHeight() const
{
    const RECT client = ClientRect();
    return client.bottom - client.top;
}

void TControl::SetClientWidth(int value)
{
    SetWidth(m_width - ClientWidth() + value);
}

void TControl::SetClientHeight(int value)
{
    SetHeight(m_height - ClientHeight() + value);
}

POINT TControl::ClientOrigin() const
{
    if (!m_parent)
        throw EInvalidOperation(L"Control '" + Name() + L"' has no parent window");
    const POINT parentOrigin = m_parent->ClientOrigin();
    return {parentOrigin.x + m_left, parentOrigin.y + m_top};
}

POINT TControl::ClientToScreen(POINT point) const
{
    const POINT origin = ClientOrigin();
    return {point.x + origin.x, point.y + origin.y};
}

POINT TControl::ScreenToClient(POINT point) const
{
    const POINT origin = ClientOrigin();
    return {point.x - origin.x, point.y - origin.y};
}

void TControl::SetAlign(TAlign align)
{
    if (align == m_align)
        return;
    const TAlign old = m_align;
    m_align = align;
    if (old != alNone || align != alNone)
        RequestAlign();
    if (align == alNone)
        UpdateAnchorRules();
}

void TControl::SetAnchors(const TAnchors& anchors)
{
    if (anchors == m_anchors)
        return;
    m_anchors = anchors;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    if (!m_parent) {
        m_anchorRulesValid = false;
        return;
    }
    const RECT client = m_parent->ClientRect();
    const int parentWidth = client.right - client.left;
    const int parentHeight = client.bottom - client.top;
    m_anchorRules = {m_left, m_top, parentWidth - (m_left + m_width), parentHeight - (m_top + m_height)};
    m_originalParentSize = {parentWidth, parentHeight};
    m_anchorRulesValid = true;
}

void TControl::AnchorTo(int parentWidth, int parentHeight)
{
    if (!m_anchorRulesValid || m_align != alNone || m_anchors == TAnchors{akLeft, akTop})
        return;
    // Rules taken while the form was still being built are retaken once it is loaded.
    if (ComponentState().Contains(csLoading))
        return;
    auto place = [](bool nearEdge, bool farEdge, int nearRule, int farRule, int size, int parentSize,
                    int originalParentSize, int& position, int& newSize) {
        newSize = size;
        if (nearEdge && farEdge) {
            position = nearRule;
            newSize = std::max(0, parentSize - nearRule - farRule);
        } else if (farEdge) {
            position = parentSize - farRule - size;
        } else if (nearEdge) {
            position = nearRule;
        } else if (originalParentSize > 0) {
            // Neither edge: the centre keeps its share of the parent's size.
            position = ::MulDiv(nearRule + size / 2, parentSize, originalParentSize) - size / 2;
        } else {
            position = nearRule;
        }
    };
    int left, top, width, height;
    place(m_anchors.Contains(akLeft), m_anchors.Contains(akRight), m_anchorRules.left, m_anchorRules.right, m_width,
          parentWidth, m_originalParentSize.cx, left, width);
    place(m_anchors.Contains(akTop), m_anchors.Contains(akBottom), m_anchorRules.top, m_anchorRules.bottom, m_height,
          parentHeight, m_originalParentSize.cy, top, height);
    SetBoundsByParent(left, top, width, height);
}

void TControl::RequestAlign()
{
    if (m_parent)
        m_parent->AlignControl(this);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    UpdateAnchorRules();
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove || !component)
        return;
    if (component == m_popupMenu)
        m_popupMenu = nullptr;
    if (m_actionLink && component == m_actionLink->Action())
        m_actionLink.reset();
}

void TControl::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // The old area is repainted before the control leaves it, the new one once it is there.
    if (!visible)
        InvalidateControl(true, false);
    m_visible = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
    RequestAlign();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Perform(CM_ENABLEDCHANGED);
}

int TControl::GetTextLen() const
{
    return static_cast<int>(const_cast<TControl*>(this)->Perform(WM_GETTEXTLENGTH));
}

int TControl::GetTextBuf(wchar_t* buffer, int bufferSize) const
{
    return static_cast<int>(
        const_cast<TControl*>(this)->Perform(WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

void TControl::SetTextBuf(const wchar_t* buffer)
{
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    Perform(CM_TEXTCHANGED);
}

String TControl::Text() const
{
    const int length = GetTextLen();
    if (length <= 0)
        return {};
    String text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetTextBuf(text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(0, copied)));
    return text;
}

void TControl::SetText(const String& text)
{
    if (text != Text())
        SetTextBuf(text.c_str());
}

void TControl::SetFont(TFont* font)
{
    m_font->Assign(font);
}

void TControl::SetConstraints(TSizeConstraints* constraints)
{
    m_constraints->Assign(constraints);
}

void TControl::ConstraintsChange(TObject*)
{
    SetBounds(m_left, m_top, m_width, m_height);
}

void TControl::FontChange(TObject*)
{
    FontChanged();
}

void TControl::FontChanged()
{
    if (!m_assigningParentFont)
        m_parentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool parentFont)
{
    if (parentFont == m_parentFont)
        return;
    m_parentFont = parentFont;
    if (parentFont && m_parent)
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::CMParentFontChanged(TMessage&)
{
    if (!m_parentFont || !m_parent)
        return;
    m_assigningParentFont = true;
    try {
        m_font->Assign(m_parent->Font());
    } catch (...) {
        m_assigningParentFont = false;
        throw;
    }
    m_assigningParentFont = false;
}

void TControl::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_parentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool parentColor)
{
    if (parentColor == m_parentColor)
        return;
    m_parentColor = parentColor;
    if (parentColor && m_parent)
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::CMParentColorChanged(TMessage&)
{
    if (!m_parentColor || !m_parent)
        return;
    if (m_parent->Color() != m_color) {
        m_color = m_parent->Color();
        Perform(CM_COLORCHANGED);
    }
}

void TControl::SetShowHint(bool showHint)
{
    if (showHint == m_showHint && !m_parentShowHint)
        return;
    m_showHint = showHint;
    m_parentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool parentShowHint)
{
    if (parentShowHint == m_parentShowHint)
        return;
    m_parentShowHint = parentShowHint;
    if (parentShowHint && m_parent)
        Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (m_parentShowHint && m_parent && m_parent->ShowHint() != m_showHint) {
        m_showHint = m_parent->ShowHint();
        Perform(CM_SHOWHINTCHANGED);
    }
}

namespace {
int g_sysLocaleMiddleEast = -1;  // not read yet
}

bool SysLocaleMiddleEast()
{
    if (g_sysLocaleMiddleEast < 0)
        g_sysLocaleMiddleEast = ::GetSystemMetrics(SM_MIDEASTENABLED) != 0 ? 1 : 0;
    return g_sysLocaleMiddleEast == 1;
}

void SetSysLocaleMiddleEast(bool middleEast)
{
    g_sysLocaleMiddleEast = middleEast ? 1 : 0;
}

void TControl::SetBiDiMode(TBiDiMode mode)
{
    m_parentBiDiMode = false;
    if (mode == m_biDiMode)
        return;
    m_biDiMode = mode;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool parentBiDiMode)
{
    if (parentBiDiMode == m_parentBiDiMode)
        return;
    m_parentBiDiMode = parentBiDiMode;
    if (parentBiDiMode && m_parent)
        Perform(CM_PARENTBIDIMODECHANGED);
}

void TControl::CMParentBiDiModeChanged(TMessage&)
{
    if (m_parentBiDiMode && m_parent && m_parent->BiDiMode() != m_biDiMode) {
        m_biDiMode = m_parent->BiDiMode();
        Perform(CM_BIDIMODECHANGED);
    }
}

bool TControl::UseRightToLeftReading() const
{
    return m_biDiMode != bdLeftToRight && SysLocaleMiddleEast();
}

bool TControl::UseRightToLeftAlignment() const
{
    return m_biDiMode == bdRightToLeft && SysLocaleMiddleEast();
}

UINT TControl::DrawTextBiDiModeFlagsReadingOnly() const
{
    return UseRightToLeftReading() ? DT_RTLREADING : 0;
}

UINT TControl::DrawTextBiDiModeFlags(UINT flags) const
{
    if (UseRightToLeftAlignment()) {
        if ((flags & DT_RIGHT) != 0)
            flags &= ~DT_RIGHT;  // right becomes left (DT_LEFT is 0)
        else if ((flags & DT_CENTER) == 0)
            flags |= DT_RIGHT;
    }
    return flags | DrawTextBiDiModeFlagsReadingOnly();
}

void TControl::SetCursor(TCursor cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    Perform(CM_CURSORCHANGED);
}

void TControl::InvalidateControl(bool isVisible, bool isOpaque)
{
    if (!m_parent || !m_parent->HandleAllocated() || !(isVisible || ComponentState().Contains(csDesigning)))
        return;
    const RECT bounds = BoundsRect();
    ::InvalidateRect(m_parent->Handle(), &bounds, !(isOpaque || m_parent->ControlStyle().Contains(csOpaque)));
}

void TControl::Invalidate()
{
    InvalidateControl(m_visible, m_controlStyle.Contains(csOpaque));
}

void TControl::Update()
{
    if (m_parent)
        m_parent->Update();
}

void TControl::Repaint()
{
    if (!m_parent || !m_parent->HandleAllocated() || !m_visible)
        return;
    Invalidate();
    m_parent->Update();
}

bool TControl::Showing() const
{
    return m_visible && m_parent && m_parent->Showing();
}

void TControl::SetZOrder(bool topMost)
{
    if (m_parent)
        m_parent->SetChildZOrder(this, topMost);
}

void TControl::BringToFront()
{
    SetZOrder(true);
}

void TControl::SendToBack()
{
    SetZOrder(false);
}

void TControl::SetMouseCapture(bool capture)
{
    SetCaptureControl(capture ? this : nullptr);
}

bool TControl::MouseCapture() const
{
    return CaptureControl() == this;
}
