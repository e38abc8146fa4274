// The skinned form's objects: made from the skin (or the six default caption buttons of the
// built-in frame), placed at the form's size, kept in line with BorderIcons, found under the mouse
// and fed its input, stepped by the timers, and shown active or inactive.
#include "skin/form/SkinForm.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/ClientInActivePanel.h"
#include "skin/pixels/DrawRoutines.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinAnimateObject.h"
#include "skin/form/SkinButtonObjects.h"
#include "skin/form/SkinCaptionObject.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinMainMenuItem.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "rtl/StringRoutines.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/objects/Timer.h"

#include <algorithm>
#include <utility>

namespace {

struct TCommandHint {
    TStdCommand command;
    const wchar_t* key;
    const wchar_t* text;
};
constexpr TCommandHint kCommandHints[] = {
    {cmClose, L"CLOSEBUTTON_HINT", L"Close"},       {cmMaximize, L"MAXBUTTON_HINT", L"Maximize"},
    {cmMinimize, L"MINBUTTON_HINT", L"Minimize"},   {cmSysMenu, L"MENUBUTTON_HINT", L"System menu"},
    {cmRollUp, L"ROLLUPBUTTON_HINT", L"Roll Up"},   {cmMinimizeToTray, L"TRAYBUTTON_HINT", L"Minimize to Tray"},
};

struct TDefaultButton {
    const wchar_t* idName;
    TStdCommand command;
};
constexpr TDefaultButton kDefaultButtons[] = {
    {L"closebutton", cmClose},      {L"maxbutton", cmMaximize},       {L"minbutton", cmMinimize},
    {L"rollupbutton", cmRollUp},    {L"sysmenubutton", cmSysMenu},    {L"traybutton", cmMinimizeToTray},
};

// The BorderIcons bit that lets a command's caption button work; cmClose and cmDefault have none.
bool CommandAllowed(const TskBorderIcons& icons, TStdCommand command, bool disableSystemMenu)
{
    switch (command) {
    case cmMaximize: return icons.Contains(TskBorderIcon::biMaximize);
    case cmMinimize: return icons.Contains(TskBorderIcon::biMinimize);
    case cmRollUp: return icons.Contains(TskBorderIcon::biRollUp);
    case cmMinimizeToTray: return icons.Contains(TskBorderIcon::biMinimizeToTray);
    case cmSysMenu: return icons.Contains(TskBorderIcon::biSystemMenu) && !disableSystemMenu;
    default: return true;
    }
}

bool IsCaption(TskActiveSkinObject* object) { return dynamic_cast<TskSkinCaptionObject*>(object) != nullptr; }

}  // namespace

TskActiveSkinObject* TskSkinForm::Object(int index) const
{
    return index >= 0 && index < ObjectCount() ? m_objects[index].get() : nullptr;
}

// ---- making and clearing ---------------------------------------------------------------------------

void TskSkinForm::CreateSkinObjects()
{
    ClearSkinObjects();
    if (!m_skinned)
        return;
    for (const auto& description : m_skinData->ObjectList())
        if (auto object = CreateActiveSkinObject(this, description.get()))
            m_objects.push_back(std::move(object));
    CreateMainMenuItems();
}

void TskSkinForm::CreateMainMenuItems()
{
    // A form with a main-menu bar shows its menu there, not in the frame.
    if (!m_mainMenu || m_mainMenuBar || !m_skinData)
        return;
    TskDataSkinMainMenuItem* description = nullptr;
    for (const auto& object : m_skinData->ObjectList())
        if (SameText(object->IDName, L"MAINMENUITEM"))
            description = dynamic_cast<TskDataSkinMainMenuItem*>(object.get());
    if (!description)
        return;
    TMenuItem* items = m_mainMenu->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Visible())
            m_objects.push_back(std::make_unique<TskSkinMainMenuItem>(this, description, items->Items(i)));
}

void TskSkinForm::CreateDefaultCaptionButtons()
{
    ClearSkinObjects();
    for (const TDefaultButton& button : kDefaultButtons) {
        auto object = std::make_unique<TskSkinStdButtonObject>(this, button.idName, button.command);
        object->SkinRect = object->ActiveSkinRect = {0, 0, 1, 1};
        object->SkinRectInAPicture = true;
        m_objects.push_back(std::move(object));
    }
    UpdateCaptionButtons();
}

void TskSkinForm::ClearSkinObjects()
{
    if (m_mouseTimer)
        m_mouseTimer->SetEnabled(false);
    if (m_morphTimer)
        m_morphTimer->SetEnabled(false);
    if (m_frameTimer)
        m_frameTimer->SetEnabled(false);
    m_objects.clear();
    m_objectsToken = std::make_shared<const bool>(true);
    m_areaControls.clear();
    m_activeObject = m_oldActiveObject = m_captureObject = -1;
}

// ---- keeping the caption buttons in line ------------------------------------------------------------

void TskSkinForm::UpdateCaptionButtons()
{
    if (m_objects.empty())
        return;
    for (const auto& object : m_objects) {
        auto* std = dynamic_cast<TskSkinStdButtonObject*>(object.get());
        auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get());
        if (m_hideCaptionButtons) {
            if (std || animate) {
                object->Enabled = false;
                object->Visible = !object->SkinRectInAPicture;
            }
            continue;
        }
        const bool commandButton = std || (animate && animate->ButtonStyle && animate->Command != cmDefault);
        const TStdCommand command = std ? std->Command : animate ? animate->Command : cmDefault;
        if (std && command == cmDefault) {
            bool visible = false;
            if (OnActivateCustomObject)
                OnActivateCustomObject(object->IDName, visible);
            object->Visible = visible;
        } else if (commandButton && command != cmClose) {
            object->Enabled = CommandAllowed(m_borderIcons, command, m_disableSystemMenu);
            // A button painted into the frame picture stays where it is, only disabled.
            object->Visible = object->SkinRectInAPicture ? object->Enabled : true;
        }
        if (auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get()); caption && caption->DefaultCaption)
            caption->SetCaption(m_form->Caption());
    }
    bool anyDefault = false;
    for (const auto& object : m_objects)
        if (auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get()); caption && caption->DefaultCaption)
            anyDefault = true;
    if (!anyDefault)
        for (const auto& object : m_objects)
            if (auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get())) {
                caption->DefaultCaption = true;
                caption->SetCaption(m_form->Caption());
                break;
            }
    UpdateObjectHints();
}

void TskSkinForm::UpdateObjectHints()
{
    if (!m_useDefaultObjectHint || !m_skinData)
        return;
    TskResourceStrData* strings = m_skinData->ResourceStrData();
    auto text = [&](const wchar_t* key, const wchar_t* fallback) {
        const String value = strings ? strings->GetResStr(key) : String();
        return value.empty() ? String(fallback) : value;
    };
    const String restore = text(L"RESTORE_HINT", L"Restore");
    for (const auto& object : m_objects) {
        auto* std = dynamic_cast<TskSkinStdButtonObject*>(object.get());
        auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get());
        if (!std && !animate)
            continue;
        const TStdCommand command = std ? std->Command : animate->Command;
        String& descriptionHint = std ? std->DescriptionHint : animate->DescriptionHint;
        String& restoreHint = std ? std->RestoreHint : animate->RestoreHint;
        for (const TCommandHint& hint : kCommandHints)
            if (hint.command == command) {
                object->Hint = descriptionHint = text(hint.key, hint.text);
                restoreHint = restore;
            }
    }
}

void TskSkinForm::UpdateCaptionText(const String& text)
{
    for (const auto& object : m_objects)
        if (auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get()); caption && caption->DefaultCaption)
            caption->SetCaption(text);
}

void TskSkinForm::SetBorderIcons(const TskBorderIcons& icons)
{
    m_borderIcons = icons;
    const auto& state = ComponentState();
    if ((m_supportNCArea || m_skinned) && !state.Contains(csDesigning) && !state.Contains(csLoading)) {
        UpdateCaptionButtons();
        RepaintFrame();
    } else if (m_hideCaptionButtons) {
        UpdateCaptionButtons();
    }
}

void TskSkinForm::SetHideCaptionButtons(bool value)
{
    m_hideCaptionButtons = value;
    UpdateCaptionButtons();
    RepaintFrame();
}

// ---- placing -----------------------------------------------------------------------------------------

std::vector<TskLayoutObject> TskSkinForm::LayoutObjects() const
{
    std::vector<TskLayoutObject> layout;
    layout.reserve(m_objects.size());
    for (const auto& object : m_objects) {
        TskLayoutObject o;
        o.Rect = object->ObjectRect;
        auto* std = dynamic_cast<TskSkinStdButtonObject*>(object.get());
        auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get());
        if ((std || animate) && object->Visible && object->SkinRectInAPicture) {
            o.Kind = TskLayoutObject::CaptionButton;
            o.Command = std ? std->Command : animate->Command;
            o.Width = RectWidth(object->SkinRect);
            o.Height = RectHeight(object->SkinRect);
            if (std && o.Command == cmSysMenu && m_showIcon)
                GetSmallIconSize(o.Width, o.Height);
        } else if (IsCaption(object.get())) {
            o.Kind = TskLayoutObject::Caption;
        }
        layout.push_back(o);
    }
    return layout;
}

void TskSkinForm::CalcObjectRects()
{
    if (!m_skinned)
        return;
    for (const auto& object : m_objects)
        object->ObjectRect = MapSkinRect(object->SkinRect);
    if (!m_supportNCArea)
        return;
    std::vector<TskLayoutObject> layout = LayoutObjects();
    ::LayoutCaptionButtons(m_layout, layout);
    for (std::size_t i = 0; i < layout.size(); ++i)
        m_objects[i]->ObjectRect = layout[i].Rect;
}

int TskSkinForm::CaptionShortfall()
{
    const String caption = m_form->Caption();
    if (caption.empty())
        return 0;
    if (!m_skinned) {
        TakeFormSize();
        LayoutDefaultFrameObjects();
        // The built-in frame writes its caption across its caption rectangle and the border's width.
        TBitmap measure;
        measure.SetSize(1, 1);
        measure.Canvas()->Font()->Assign(m_defCaptionFont.get());
        const int room = RectWidth(m_defCaptionRect) + kDefaultBorder;
        return std::max(0, WideTextWidth(measure.Canvas(), caption) - room);
    }
    LayoutSkinFrameObjects();
    for (const auto& object : m_objects)
        if (auto* text = dynamic_cast<TskSkinCaptionObject*>(object.get()); text && text->Visible && IsObjectShown(text))
            return text->TextShortfall(caption);
    return 0;
}

std::vector<TRect> TskSkinForm::CaptionObjectRects() const
{
    std::vector<TRect> rects;
    for (const auto& object : m_objects)
        if (IsCaption(object.get()) && IsObjectShown(object.get()))
            rects.push_back(object->ObjectRect);
    return rects;
}

// ---- the object under the mouse ----------------------------------------------------------------------

bool TskSkinForm::IsObjectShown(TskActiveSkinObject* object) const
{
    return m_supportNCArea ? !object->RollUp : object->RollUp == m_rolledUp;
}

void TskSkinForm::TestActiveObject(int x, int y, bool allow)
{
    if (m_objects.empty() || (m_supportNCArea && !IsFormActive()) || m_inSizeMove ||
        (IsMDIChild() && m_formState == wsMaximized) || (m_supportNCArea && m_form->BorderStyle() == bsNone))
        return;
    m_oldActiveObject = m_activeObject;
    int hit = -1;
    if (!(x == -1 && y == -1))
        for (int i = 0; i < ObjectCount(); ++i) {
            TskActiveSkinObject* o = m_objects[i].get();
            const TRect& r = o->ObjectRect;
            if (IsObjectShown(o) && o->Enabled && o->Visible && r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom &&
                o->HitTest(x - r.Left, y - r.Top)) {
                hit = i;
                break;
            }
        }
    m_activeObject = allow ? hit : -1;
    if (m_captureObject != -1 && m_activeObject != m_captureObject)
        m_activeObject = -1;
    if (m_activeObject >= ObjectCount())
        m_activeObject = -1;
    if (m_activeObject == m_oldActiveObject)
        return;
    const auto watch = ObjectsWatch();
    if (TskActiveSkinObject* old = Object(m_oldActiveObject); old && old->Enabled && old->Visible) {
        old->MouseLeave();
        if (watch.expired())
            return;
        HideHintOf(old);
    }
    if (TskActiveSkinObject* now = Object(m_activeObject); now && now->Enabled && now->Visible) {
        now->MouseEnter();
        if (watch.expired())
            return;
        ShowHintOf(now);
    }
}

void TskSkinForm::ObjectsMouseDown(TMouseButton button, int x, int y)
{
    if (!m_supportNCArea)
        m_clientDragging = false;
    const auto watch = ObjectsWatch();
    TestActiveObject(x, y, true);
    if (watch.expired())
        return;
    TskActiveSkinObject* hovered = Object(m_activeObject);
    if (!hovered) {
        if (!m_supportNCArea && button == mbLeft && m_formState != wsMaximized && m_draggAble)
            BeginClientDrag(x, y);
        return;
    }
    if (m_supportNCArea && !IsCaption(hovered) && m_form->HandleAllocated())
        ::SetCapture(m_form->Handle());
    m_captureObject = m_activeObject;
    hovered->MouseDown(button, x, y);
}

void TskSkinForm::ObjectsMouseUp(TMouseButton button, int x, int y)
{
    if (!m_supportNCArea)
        EndClientDrag();
    TskActiveSkinObject* pressed = Object(m_captureObject);
    if (!pressed)
        return;
    if (m_supportNCArea && !IsCaption(pressed))
        ::ReleaseCapture();
    m_captureObject = -1;
    pressed->MouseUp(button, x, y);
}

void TskSkinForm::ObjectsMouseMove(int x, int y)
{
    if (!m_supportNCArea && m_clientDragging)
        return;
    if (TskActiveSkinObject* target = m_captureObject != -1 ? Object(m_captureObject) : Object(m_activeObject))
        target->MouseMove(x, y);
}

void TskSkinForm::ObjectsDblClick()
{
    if (TskActiveSkinObject* hovered = Object(m_activeObject))
        hovered->DblClick();
}

void TskSkinForm::CaptionDblClick()
{
    if (!IsCaption(Object(m_activeObject)))
        return;
    if (m_rolledUp)
        SetRollUpState(false);
    else if (m_sizeable)
        SetWindowState(m_formState == wsNormal ? wsMaximized : wsNormal);
    else
        SetRollUpState(true);
}

void TskSkinForm::BeginClientDrag(int, int)
{
    m_clientDragging = true;
    m_dragStart = CursorPos();
}

void TskSkinForm::EndClientDrag() { m_clientDragging = false; }

void TskSkinForm::ResetObjectStates()
{
    for (const auto& object : m_objects) {
        if (IsCaption(object.get()))
            continue;
        object->Active = false;
        if (auto* button = dynamic_cast<TskSkinButtonObject*>(object.get()); button && button->Down())
            button->SetDown(false);
        if (!dynamic_cast<TskSkinAnimateObject*>(object.get()))
            object->SetMorphFactor(0);
    }
}

// ---- painting one object, and the timers ---------------------------------------------------------------

void TskSkinForm::RedrawObject(TskActiveSkinObject* object)
{
    if (!object || !IsObjectShown(object) || !m_form->HandleAllocated() || (m_supportNCArea && FrameHidden()))
        return;
    // Frame mode draws on the window (window coordinates), client-painted mode on the client.
    const HWND window = m_form->Handle();
    const HDC dc = m_supportNCArea ? ::GetWindowDC(window) : ::GetDC(window);
    if (!dc)
        return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    object->Draw(&canvas, true);
    canvas.SetHandle(nullptr);
    ::ReleaseDC(window, dc);
}

void TskSkinForm::StartMorphTimer()
{
    if (m_morphTimer)
        m_morphTimer->SetEnabled(true);
}

void TskSkinForm::StartFrameTimer()
{
    if (m_frameTimer)
        m_frameTimer->SetEnabled(true);
}

void TskSkinForm::MouseTimerTick()
{
    if (!m_form->HandleAllocated())
        return;
    const POINT cursor = CursorPos();
    const bool overForm = ::WindowFromPoint(cursor) == m_form->Handle();
    if (m_supportNCArea) {
        if (!overForm) {
            m_mouseTimer->SetEnabled(false);
            TestActiveObject(-1, -1, false);
            return;
        }
        if (m_inSizeMove) {
            m_mouseTimer->SetEnabled(false);
            return;
        }
        const TPoint p = ScreenToWindowPoint({cursor.x, cursor.y});
        const TRect client = m_skinned ? m_layout.ClientRectInWindow
                                       : DefaultClientRect({m_newWidth, m_newHeight, GetDefCaptionHeight()});
        const bool inClient = client.Left <= p.X && p.X < client.Right && client.Top <= p.Y && p.Y < client.Bottom;
        if (!inClient)
            TestActiveObject(p.X, p.Y, true);
        else if (m_activeObject != -1)
            TestActiveObject(-1, -1, true);
        return;
    }
    if (!m_skinned || m_clientDragging)
        return;
    const auto watch = ObjectsWatch();
    if (overForm) {
        const POINT client = m_form->ScreenToClient(cursor);
        TestActiveObject(client.x, client.y, true);
    } else {
        TestActiveObject(-1, -1, true);
        if (watch.expired())
            return;
        m_mouseInForm = false;
        m_mouseTimer->SetEnabled(false);
    }
    if (m_useSkinCursors && !watch.expired())
        UpdateSkinCursor();
}

void TskSkinForm::UpdateSkinCursor()
{
    int index = -1;
    if (m_activeObject >= 0 && m_activeObject < ObjectCount())
        index = m_objects[m_activeObject]->CursorIndex;
    if (index == -1)
        index = m_skinData->FormInfo().cursorindex;
    const TCursor wanted = index == -1 ? crDefault : static_cast<TCursor>(TskSkinData::CursorBase + index);
    if (m_form->Cursor() != wanted)
        m_form->SetCursor(wanted);
}

void TskSkinForm::MorphTimerTick()
{
    bool stepped = false;
    for (const auto& object : m_objects)
        if (object->CanMorph() && object->IsMorphing()) {
            object->DoMorph();
            stepped = true;
        }
    if (!stepped)
        m_morphTimer->SetEnabled(false);
}

void TskSkinForm::FrameTimerTick()
{
    bool stepped = false;
    for (const auto& object : m_objects) {
        if (auto* animate = dynamic_cast<TskSkinAnimateObject*>(object.get()); animate && animate->NeedsFrameTick()) {
            animate->FrameTick();
            stepped = true;
        } else if (auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get()); caption && caption->NeedsFrameTick()) {
            caption->FrameTick();
            stepped = true;
        }
    }
    if (!stepped)
        m_frameTimer->SetEnabled(false);
}

// ---- activation -------------------------------------------------------------------------------------------

void TskSkinForm::ShowInActivePanel()
{
    HideInActivePanel();
    m_inActivePanel = new TskClientInActivePanel(this);
    m_inActivePanel->ShowCover(m_form, m_clientInActiveEffectType);
}

void TskSkinForm::HideInActivePanel()
{
    if (!m_inActivePanel)
        return;
    m_inActivePanel->HideCover();
    delete std::exchange(m_inActivePanel, nullptr);
}

void TskSkinForm::UpdateCaptionActive(bool repaint)
{
    const bool active = IsFormActive();
    for (const auto& object : m_objects) {
        auto* caption = dynamic_cast<TskSkinCaptionObject*>(object.get());
        if (!caption)
            continue;
        if (repaint && IsObjectShown(caption))
            caption->ActivationChanged(active);
        else if (caption->Morphing)
            caption->SetMorphFactor(active ? 1 : 0);
    }
    if (active && OnActivate)
        OnActivate(this);
    else if (!active && OnDeActivate)
        OnDeActivate(this);
}
