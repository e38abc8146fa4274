#pragma once
// The pieces of the skinned main-menu bar: its top-level items and, on an MDI main form while a
// child is maximized, the child's system-menu, minimize, restore and close buttons. Each draws
// itself (from its skin object, or in the plain look without one), follows the mouse with a morph
// or frame animation, and tells the bar what a press means.
#include "rtl/Types.h"
#include "skin/files/SkinWords.h"
#include "toolkit/controls/Control.h"
#include "toolkit/graphics/Font.h"

#include <memory>

class TBitmap;
class TCanvas;
class TMenuItem;
class TskDataSkinObject;
class TskDataSkinMainMenuItem;
class TskSkinMainMenuBar;

class TskMenuBarObject {
public:
    TskMenuBarObject(TskSkinMainMenuBar* bar, TskDataSkinObject* data);
    virtual ~TskMenuBarObject() = default;
    TskMenuBarObject(const TskMenuBarObject&) = delete;
    TskMenuBarObject& operator=(const TskMenuBarObject&) = delete;

    virtual void ReDraw();
    virtual void Draw(TCanvas*) {}
    virtual void DblClick() {}
    virtual void MouseDown(TMouseButton, int, int) {}
    virtual void MouseUp(TMouseButton, int, int) {}
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual bool IsMorphing() const;

    bool CanMorph() const;
    void DoMorph();
    void SetMorphFactor(double factor);
    double MorphFactor() const { return m_morphFactor; }

    TskSkinMainMenuBar* Bar() const { return m_bar; }
    TBitmap* Picture() const { return m_picture; }

    bool MouseIn = false;
    bool Down = false;
    String IDName;
    TRect SkinRect, ActiveSkinRect, DownRect;
    bool Morphing = false;
    TskMorphKind MorphKind = mkDefault;
    TRect ObjectRect;
    bool Active = false;
    bool Enabled = true;
    bool Visible = true;

protected:
    bool MorphInProgress() const;

    TskSkinMainMenuBar* m_bar;
    double m_morphFactor = 0;
    TBitmap* m_picture = nullptr;  // the skin's
};

// A child button: the skin object the bar names, or the plain look with a drawn glyph.
class TskSkinMainMenuBarButton : public TskMenuBarObject {
public:
    // data nullptr: no description; command is the button's own kind (the bar's choice by name).
    TskSkinMainMenuBarButton(TskSkinMainMenuBar* bar, TskDataSkinObject* data, TStdCommand kind);

    void Draw(TCanvas* canvas) override;
    void DblClick() override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseUp(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

    void ExecuteCommand();
    // The child's system menu closed: the button comes up.
    void ReleaseSysMenu(bool hot);

    bool SkinSupport = false;
    TStdCommand Command = cmClose;

private:
    void DrawDefault(TCanvas* canvas);
};

// One top-level item of the menu the bar shows.
class TskSkinMainMenuBarItem : public TskMenuBarObject {
public:
    TskSkinMainMenuBarItem(TskSkinMainMenuBar* bar, TskDataSkinMainMenuItem* data, TMenuItem* item);

    void ReDraw() override;
    void Draw(TCanvas* canvas) override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

    void SetDown(bool down);
    void PopupItems();
    void LeaveOthers();
    bool CloseOthers();
    bool CanFrameAnimate() const;
    // One step of the frame animation; false when the item has nothing left to play.
    bool FrameStep();
    bool Fits() const { return m_fits; }
    void SetFits(bool fits);
    bool HasSubItems() const;

    bool SkinSupport = false;
    TMenuItem* MenuItem = nullptr;
    String FontName;
    int FontHeight = 0;
    TFontStyles FontStyle;
    int UnEnabledFontColor = 0, FontColor = 0, ActiveFontColor = 0, DownFontColor = 0;
    TRect TextRect;
    int ItemLeftOffset = 0, ItemRightOffset = 0;
    bool StretchEffect = false;
    TRect AnimateSkinRect;
    int FrameCount = 0;
    int AnimateInterval = 25;
    int CurrentFrame = 0;
    bool InActiveAnimation = false;

private:
    void Layout();
    int TextWidth(TCanvas* canvas);
    void SelectFont(TCanvas* canvas);
    TRect FrameRect(int frame) const;
    std::unique_ptr<TBitmap> Image(const TRect& source, bool textActive);
    void DrawText(TCanvas* canvas, bool textActive);
    void DrawDefault(TCanvas* canvas);

    bool m_savedEnabled = true;
    bool m_fits = true;
};
