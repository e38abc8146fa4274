#include "skin/form/SkinButtonObjects.h"

#include "skin/pixels/DrawRoutines.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/MenuItem.h"

// --- Commands -------------------------------------------------------------------------------------------

bool InRestoreState(TskSkinObjectHost* host, TStdCommand command)
{
    switch (command) {
    case cmMaximize: return host->FormState() == wsMaximized;
    case cmMinimize: return host->FormState() == wsMinimized;
    case cmRollUp: return host->RolledUp();
    default: return false;
    }
}

String CommandHint(TskSkinObjectHost* host, TStdCommand command, const String& restoreHint, const String& hint)
{
    return !restoreHint.empty() && InRestoreState(host, command) ? restoreHint : hint;
}

bool ExecuteStdCommand(TskSkinObjectHost* host, TStdCommand command, bool askForCancel,
                       const std::weak_ptr<const bool>& watch)
{
    if (command == cmSysMenu || command == cmDefault)
        return true;
    // The hover state goes before the form changes under the mouse.
    if (command != cmRollUp)
        host->TestActiveObject(-1, -1, false);
    if (watch.expired())
        return false;
    if (askForCancel && host->DoObjectCommand(command))
        return !watch.expired();
    if (watch.expired())
        return false;
    switch (command) {
    case cmClose: host->CloseForm(); break;
    case cmMaximize: host->SetWindowState(host->FormState() == wsMaximized ? wsNormal : wsMaximized); break;
    case cmMinimize:
        if (host->AlwaysMinimizeToTray())
            host->MinimizeToTray();
        else if (host->SupportNCArea() && host->FormState() == wsMinimized)
            host->SetWindowState(wsNormal);
        else
            host->SetWindowState(wsMinimized);
        break;
    case cmRollUp: host->SetRollUpState(!host->RolledUp()); break;
    case cmMinimizeToTray: host->MinimizeToTray(); break;
    default: break;
    }
    return !watch.expired();
}

// --- Push button ----------------------------------------------------------------------------------------

TskSkinButtonObject::TskSkinButtonObject(TskSkinObjectHost* host, TskDataSkinButton* data)
    : TskActiveSkinObject(host, data),
      DownRect(data->downrect),
      DisableSkinRect(data->disableskinrsect),
      GroupIndex(data->groupindex)
{
    Active = false;
    MouseIn = false;
    m_morphFactor = 0;
}

bool TskSkinButtonObject::HasMenu() const { return MenuItem && MenuItem->Count() > 0; }

void TskSkinButtonObject::ShowLayer() { ShowLayerIn(MenuItem ? TskGlowLayer::MenuObjects : TskGlowLayer::Objects); }

void TskSkinButtonObject::HideLayer() { HideLayerIn(MenuItem ? TskGlowLayer::MenuObjects : TskGlowLayer::Objects); }

void TskSkinButtonObject::DrawButton(TCanvas* canvas, bool update)
{
    if (!SkinLoaded())
        return;
    if (!Enabled && !IsNullRect(DisableSkinRect))
        CopyToObject(canvas, m_activePicture, DisableSkinRect);
    // A pushed button outside a group shows its pushed look only while the mouse is over it.
    else if (m_down && !IsNullRect(DownRect) && (GroupIndex != -1 || MouseIn))
        CopyToObject(canvas, m_activePicture, DownRect);
    else
        DrawBase(canvas, update);
}

void TskSkinButtonObject::Draw(TCanvas* canvas, bool update) { DrawButton(canvas, update); }

bool TskSkinButtonObject::IsMorphing()
{
    if (m_down && MenuItem)
        return false;
    return TskActiveSkinObject::IsMorphing();
}

void TskSkinButtonObject::MouseDown(TMouseButton button, int x, int y)
{
    if (!Enabled)
        return;
    if (button == mbLeft && !m_down) {
        SetDown(true);
        // The menu runs a message loop of its own, in which anything may happen to this object.
        const auto watch = LifeWatch();
        TrackMenu();
        if (watch.expired())
            return;
    }
    TskActiveSkinObject::MouseDown(button, x, y);
}

void TskSkinButtonObject::MouseUp(TMouseButton button, int x, int y)
{
    if (!Enabled)
        return;
    // A button whose menu drops nothing is released like a plain one instead of staying down.
    if (button == mbLeft && !HasMenu() && m_down && GroupIndex == -1)
        SetDown(false);
    TskActiveSkinObject::MouseUp(button, x, y);
}

void TskSkinButtonObject::MouseEnter()
{
    MouseIn = true;
    Active = true;
    if (m_down && !IsNullRect(DownRect)) {
        if (GroupIndex == -1)
            m_host->RedrawObject(this);
    } else {
        if (!IsNullRect(ActiveSkinRect))
            ReDraw();
        if (MenuItem)
            ShowLayer();
    }
    const auto watch = LifeWatch();
    m_host->DoMouseEnterEvent(IDName);
    if (!watch.expired() && !MenuItem)
        ShowLayer();
}

void TskSkinButtonObject::MouseLeave()
{
    MouseIn = false;
    if (MenuItem && m_down && IsNullRect(DownRect)) {
        Active = false;
    } else if (m_down && !IsNullRect(DownRect) && (MenuItem || GroupIndex != -1)) {
        // The pushed look stays.
    } else {
        Active = false;
        if (CanMorph() && m_down)
            m_morphFactor = 1;  // the release fades out from the full active look
        if (!IsNullRect(ActiveSkinRect) || (!IsNullRect(DownRect) && GroupIndex == -1))
            ReDraw();
        if (MenuItem)
            HideLayer();
    }
    const auto watch = LifeWatch();
    m_host->DoMouseLeaveEvent(IDName);
    if (!watch.expired() && !MenuItem)
        HideLayer();
}

void TskSkinButtonObject::SetDown(bool down)
{
    m_down = down;
    const bool hasDownRect = !IsNullRect(DownRect);
    if (MenuItem && !hasDownRect) {
        if (down) {
            MouseIn = true;
            Active = true;
            if (CanMorph())
                m_morphFactor = 1;
            m_host->RedrawObject(this);
        } else {
            m_host->RedrawObject(this);
            if (CanMorph())
                ReDraw();
        }
    }
    if (!down) {
        if (!hasDownRect)
            return;
        if (GroupIndex != -1 || MenuItem)
            Active = false;
        if (CanMorph())
            m_host->RedrawObject(this);
        ReDraw();
        return;
    }
    if (hasDownRect) {
        if (CanMorph())
            m_morphFactor = 1;
        m_host->RedrawObject(this);
    }
    if (GroupIndex == -1)
        return;
    for (int i = 0; i < m_host->ObjectCount(); ++i) {
        auto* other = dynamic_cast<TskSkinButtonObject*>(m_host->Object(i));
        if (other && other->IDName != IDName && other->GroupIndex == GroupIndex && other->Down()) {
            other->SetDown(false);
            break;
        }
    }
}

void TskSkinButtonObject::TrackMenu()
{
    if (HasMenu())
        DropMenu(MenuItem, PopupUp);
}

// --- Caption button -------------------------------------------------------------------------------------

namespace {

TskDataSkinStdButton& DefaultButtonData(const String& idName, TStdCommand command)
{
    // The constructor copies what it needs; one scratch description serves every default button.
    static TskDataSkinStdButton data{String()};
    data.IDName = idName;
    data.command = command;
    return data;
}

}  // namespace

TskSkinStdButtonObject::TskSkinStdButtonObject(TskSkinObjectHost* host, TskDataSkinStdButton* data)
    : TskSkinButtonObject(host, data),
      Command(data->command),
      RestoreRect(data->restorerect),
      RestoreActiveRect(data->restoreactiverect),
      RestoreDownRect(data->restoredownrect),
      RestoreInActiveRect(data->restoreinactiverect),
      RestoreHint(data->restorehint),
      DescriptionHint(data->hint)
{
}

TskSkinStdButtonObject::TskSkinStdButtonObject(TskSkinObjectHost* host, const String& idName, TStdCommand command)
    : TskSkinStdButtonObject(host, &DefaultButtonData(idName, command))
{
    Described = false;
}

bool TskSkinStdButtonObject::IconButton() const
{
    return Command == cmSysMenu && m_host->ShowIcon() && SkinRectInAPicture;
}

bool TskSkinStdButtonObject::RestoreMode() const
{
    bool restore = InRestoreState(m_host, Command);
    m_host->DoGetObjectRestoreMode(Command, restore);
    return restore;
}

bool TskSkinStdButtonObject::HitTest(int x, int y)
{
    if (Described && IconButton())
        return true;
    return TskSkinButtonObject::HitTest(x, y);
}

void TskSkinStdButtonObject::ShowLayer()
{
    if (!(Described && IconButton()))
        TskSkinButtonObject::ShowLayer();
}

void TskSkinStdButtonObject::HideLayer()
{
    if (!(Described && IconButton()))
        TskSkinButtonObject::HideLayer();
}

bool TskSkinStdButtonObject::IsMorphing()
{
    return IconButton() ? false : TskSkinButtonObject::IsMorphing();
}

void TskSkinStdButtonObject::Draw(TCanvas* canvas, bool update)
{
    if (!Described) {
        DrawDefault(canvas);
        return;
    }
    if (!SkinLoaded())
        return;
    const bool restore = RestoreMode();
    if (IconButton()) {
        m_host->DrawSmallIcon(canvas, ObjectRect.Left, ObjectRect.Top);
        m_morphFactor = 0;
        return;
    }
    if (!Enabled || (!m_host->IsFormActive() && !IsNullRect(InActiveSkinRect) && !restore) || IsNullRect(RestoreRect) ||
        !restore) {
        DrawButton(canvas, update);
        return;
    }
    if (!m_host->FormActive() && !IsNullRect(RestoreInActiveRect)) {
        CopyToObject(canvas, m_activePicture, RestoreInActiveRect);
    } else if (!m_down || IsNullRect(RestoreDownRect) || !MouseIn) {
        if (MorphInProgress() && DrawMorph(canvas, m_activePicture, RestoreRect, m_activePicture, RestoreActiveRect))
            return;
        if (Active && !IsNullRect(RestoreActiveRect))
            CopyToObject(canvas, m_activePicture, RestoreActiveRect);
        else
            CopyToObject(canvas, m_activePicture, RestoreRect);
    } else {
        CopyToObject(canvas, m_activePicture, RestoreDownRect);
    }
}

void TskSkinStdButtonObject::DrawDefault(TCanvas* canvas)
{
    if (Command == cmSysMenu && m_host->ShowIcon()) {
        m_host->DrawSmallIcon(canvas, ObjectRect.Left, ObjectRect.Top);
        return;
    }
    const int w = RectWidth(ObjectRect), h = RectHeight(ObjectRect);
    auto image = NewObjectImage(w, h);
    if (!image)
        return;
    TCanvas* c = image->Canvas();
    const bool pressed = m_down && MouseIn;
    if (MouseIn) {
        c->Brush()->SetColor(static_cast<TColor>(0x800000));
        c->FrameRect({0, 0, w, h});
        c->Brush()->SetColor(static_cast<TColor>(pressed ? 0xB59385 : 0xD2BDB6));
        c->FillRect({1, 1, w - 1, h - 1});
    } else {
        c->Brush()->SetColor(clBtnFace);
        c->FillRect({0, 0, w, h});
    }
    int x = w / 2 - 5, y = h / 2 - 4;
    if (pressed) {
        x += 1;
        y = h / 2 - 3;
    }
    const TColor color = Enabled ? clBtnText : clBtnShadow;
    switch (Command) {
    case cmClose: DrawCloseImage(c, x, y, color); break;
    case cmMaximize:
        if (m_host->FormState() == wsMaximized)
            DrawRestoreImage(c, x, y, color);
        else
            DrawMaximizeImage(c, x, y, color);
        break;
    case cmMinimize:
        if (m_host->FormState() == wsMinimized)
            DrawRestoreImage(c, x, y, color);
        else
            DrawMinimizeImage(c, x, y, color);
        break;
    case cmSysMenu: DrawSysMenuImage(c, x, y, color); break;
    case cmRollUp:
        if (m_host->RolledUp())
            DrawRollDownImage(c, x, y, color);
        else
            DrawRollUpImage(c, x, y, color);
        break;
    case cmMinimizeToTray: DrawTrayImage(c, x, y, color); break;
    default: break;
    }
    DrawObjectImage(canvas, {ObjectRect.Left, ObjectRect.Top}, *image);
}

void TskSkinStdButtonObject::DblClick()
{
    if (Command == cmSysMenu)
        m_host->CloseForm();
}

void TskSkinStdButtonObject::MouseDown(TMouseButton button, int, int)
{
    if (!Enabled || button != mbLeft || m_down)
        return;
    if (Command == cmSysMenu)
        MenuItem = m_host->GetSystemMenuItems();
    SetDown(true);
    if (Command == cmSysMenu)
        TrackMenu();
}

void TskSkinStdButtonObject::MouseUp(TMouseButton button, int x, int y)
{
    const bool run = Active && button == mbLeft;
    // Close runs after the button is released (the form goes away); the others before.
    if (Command == cmClose) {
        const auto watch = LifeWatch();
        TskSkinButtonObject::MouseUp(button, x, y);
        if (run && !watch.expired())
            ExecuteCommand();
        return;
    }
    if (run && !ExecuteCommand())
        return;
    TskSkinButtonObject::MouseUp(button, x, y);
}

void TskSkinStdButtonObject::MouseEnter()
{
    if (Command != cmDefault)
        Hint = CommandHint(m_host, Command, RestoreHint, DescriptionHint);
    TskSkinButtonObject::MouseEnter();
}

bool TskSkinStdButtonObject::ExecuteCommand() { return ExecuteStdCommand(m_host, Command, true, LifeWatch()); }
