#include "skin/form/SkinAnimateObject.h"

#include "skin/form/SkinButtonObjects.h"
#include "skin/files/SkinObjectDescriptions.h"
#include "toolkit/controls/MenuItem.h"

TskSkinAnimateObject::TskSkinAnimateObject(TskSkinObjectHost* host, TskDataSkinAnimate* data)
    : TskActiveSkinObject(host, data),
      Interval(data->timerinterval < 25 ? 25 : data->timerinterval),
      // A strip needs a frame; a hostile count of 0 or less would step to frame 0 and before.
      CountFrames(data->countframes < 1 ? 1 : data->countframes),
      Cycle(data->cycle),
      ButtonStyle(data->buttonstyle),
      Command(data->command),
      DownRect(data->downskinrect),
      RestoreRect(data->restorerect),
      RestoreActiveRect(data->restoreactiverect),
      RestoreInActiveRect(data->restoreinactiverect),
      RestoreDownRect(data->restoredownrect),
      RestoreHint(data->restorehint),
      DescriptionHint(data->hint)
{
    Morphing = false;
}

void TskSkinAnimateObject::SetPlaying(bool playing)
{
    Active = playing;
    m_animation.active = playing;
}

bool TskSkinAnimateObject::RestoreLook() const
{
    return !IsNullRect(RestoreRect) && InRestoreState(m_host, Command);
}

TRect TskSkinAnimateObject::FrameRect(int frame) const
{
    if (RestoreLook())
        return AnimationFrameRect(RestoreActiveRect, {RectWidth(RestoreRect), RectHeight(RestoreRect)}, frame);
    return AnimationFrameRect(ActiveSkinRect, {RectWidth(SkinRect), RectHeight(SkinRect)}, frame);
}

void TskSkinAnimateObject::ShowLayer() { ShowLayerIn(Layer()); }

void TskSkinAnimateObject::HideLayer() { HideLayerIn(Layer()); }

void TskSkinAnimateObject::Draw(TCanvas* canvas, bool)
{
    if (!SkinLoaded())
        return;
    const bool restore = RestoreLook();
    const TRect down = restore ? RestoreDownRect : DownRect;
    const TRect inactive = restore ? RestoreInActiveRect : InActiveSkinRect;
    TRect source;
    if (!MenuShown) {
        if (!m_host->IsFormActive() && !IsNullRect(inactive))
            source = inactive;
        else if (m_pressed && MouseIn && !IsNullRect(down))
            source = down;
        else
            source = FrameRect(m_animation.frame);
    } else if (!IsNullRect(down)) {
        source = down;
    } else {
        m_animation.frame = CountFrames;
        source = FrameRect(m_animation.frame);
    }
    CopyToObject(canvas, m_activePicture, source);
}

bool TskSkinAnimateObject::NeedsFrameTick() const
{
    return Active && (!m_pressed || IsNullRect(DownRect));
}

void TskSkinAnimateObject::FrameTick()
{
    m_animation.active = Active;
    if (AnimationFrameTick(m_animation, Interval, CountFrames, Cycle))
        m_host->RedrawObject(this);
    Active = m_animation.active;
}

void TskSkinAnimateObject::SetFrame(int frame)
{
    m_animation.frame = AnimationSetFrame(frame, CountFrames, m_animation.forward);
    m_host->RedrawObject(this);
}

void TskSkinAnimateObject::MouseEnter()
{
    if (Command != cmDefault)
        Hint = CommandHint(m_host, Command, RestoreHint, DescriptionHint);
    MouseIn = true;
    if (MenuShown)
        return;
    if (ButtonStyle) {
        SetPlaying(true);
        m_animation.forward = true;
        if (!m_pressed || IsNullRect(DownRect))
            m_host->StartFrameTimer();
        else
            m_host->RedrawObject(this);
    }
    const auto watch = LifeWatch();
    m_host->DoMouseEnterEvent(IDName);
    if (!watch.expired())
        ShowLayer();
}

void TskSkinAnimateObject::MouseLeave()
{
    if (!MouseIn)
        return;
    MouseIn = false;
    if (MenuShown)
        return;
    if (ButtonStyle) {
        SetPlaying(true);
        m_animation.forward = false;  // the strip plays back to frame 1
        if (!m_pressed || IsNullRect(DownRect))
            m_host->StartFrameTimer();
        else
            m_host->RedrawObject(this);
    }
    const auto watch = LifeWatch();
    m_host->DoMouseLeaveEvent(IDName);
    if (!watch.expired())
        HideLayer();
}

void TskSkinAnimateObject::MouseDown(TMouseButton button, int x, int y)
{
    const auto watch = LifeWatch();
    TskActiveSkinObject::MouseDown(button, x, y);
    if (watch.expired())
        return;
    if (!IsNullRect(DownRect) && button == mbLeft) {
        m_animation.frame = CountFrames;
        m_pressed = true;
        m_host->RedrawObject(this);
    }
    if (Command == cmSysMenu && MouseIn && ButtonStyle && button == mbLeft)
        ExecuteCommand();
}

void TskSkinAnimateObject::MouseUp(TMouseButton button, int x, int y)
{
    const auto watch = LifeWatch();
    TskActiveSkinObject::MouseUp(button, x, y);
    if (watch.expired() || MenuShown)
        return;
    if (!IsNullRect(DownRect) && button == mbLeft) {
        m_pressed = false;
        m_host->RedrawObject(this);
        m_host->StartFrameTimer();
    }
    if (Command != cmSysMenu && MouseIn && ButtonStyle && button == mbLeft)
        ExecuteCommand();
}

void TskSkinAnimateObject::DblClick()
{
    if (Command == cmSysMenu)
        m_host->CloseForm();
}

void TskSkinAnimateObject::ExecuteCommand()
{
    switch (Command) {
    case cmSysMenu:
        MenuItem = m_host->GetSystemMenuItems();
        TrackMenu();
        break;
    case cmDefault:
        if (MenuItem)
            TrackMenu();
        break;
    default: ExecuteStdCommand(m_host, Command, false, LifeWatch()); break;
    }
}

void TskSkinAnimateObject::TrackMenu()
{
    if (!MenuItem || MenuItem->Count() == 0)
        return;
    MenuShown = true;
    DropMenu(MenuItem, PopupUp);
}

void TskSkinAnimateObject::MenuClosed()
{
    SetPlaying(true);
    m_animation.frame = CountFrames;
    m_pressed = false;
    MenuShown = false;
    m_animation.forward = false;
    m_host->StartFrameTimer();
}
