#pragma once
// An animation object: a strip of frames from the skin played forward while the mouse is over it and
// back when it leaves, stepped by the form's 25 ms frame timer. It can carry a window command or a
// menu like a caption button.
#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinObjectGeometry.h"

class TMenuItem;
class TskDataSkinAnimate;

class TskSkinAnimateObject : public TskActiveSkinObject {
public:
    TskSkinAnimateObject(TskSkinObjectHost* host, TskDataSkinAnimate* data);
    void ShowLayer() override;
    void HideLayer() override;
    void Draw(TCanvas* canvas, bool update) override;
    void DblClick() override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseUp(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

    void ExecuteCommand();
    void TrackMenu();
    void SetFrame(int frame);
    // One tick of the form's frame timer; the form calls it for objects that NeedsFrameTick.
    void FrameTick();
    bool NeedsFrameTick() const;
    // The form's menu-closed handling: the strip plays back from its last frame.
    void MenuClosed();

    bool MenuShown = false;
    int CurrentFrame() const { return m_animation.frame; }
    int Elapsed() const { return m_animation.elapsed; }
    bool Forward() const { return m_animation.forward; }
    bool Pressed() const { return m_pressed; }
    int Interval = 25;
    int CountFrames = 1;
    bool Cycle = false;
    bool ButtonStyle = false;
    TStdCommand Command = cmDefault;
    TMenuItem* MenuItem = nullptr;
    bool PopupUp = false;
    TRect DownRect, RestoreRect, RestoreActiveRect, RestoreInActiveRect, RestoreDownRect;
    String RestoreHint, DescriptionHint;

private:
    // Restore mode replaces the strip and the down and inactive looks by the restore rectangles.
    bool RestoreLook() const;
    TRect FrameRect(int frame) const;
    TskGlowLayer Layer() const { return MenuItem ? TskGlowLayer::MenuObjects : TskGlowLayer::Objects; }
    // Active mirrors the animation's playing flag, which the base's hover logic also sets.
    void SetPlaying(bool playing);

    TskFrameAnimation m_animation;
    bool m_pressed = false;
};
