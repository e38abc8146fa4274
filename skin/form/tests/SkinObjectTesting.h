#pragma once
// What the skin-object tests share: a double of the skinned form (TskSkinObjectHost) that paints
// objects into a memory bitmap, logs what the objects ask of it and steps its timers on demand, and
// test skins whose pictures say where each pixel came from: the main picture is RGB(x, y, 64), active
// picture 0 is RGB(x, y, 128), so the top-left pixel of a drawn object names the rectangle copied.
#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinData.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/forms/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFakeObjectHost : public TComponent, public TskSkinObjectHost {
public:
    explicit TFakeObjectHost(TComponent* owner = nullptr, int width = 320, int height = 200);
    ~TFakeObjectHost() override;

    // Makes the objects of every description of the skin, in its order.
    void CreateObjects();
    TskActiveSkinObject* Find(const String& idName) const;
    template <typename T>
    T* FindAs(const String& idName) const { return dynamic_cast<T*>(Find(idName)); }
    // The form's morph timer: one tick, or ticks until it stops itself; the number of ticks run.
    bool MorphTick();
    int RunMorphTimer(int maxTicks = 50);
    bool FrameTick();
    // Paints every object as in a full paint (Update false) after filling the surface.
    void FullPaint(TColor background = clWhite);
    // The surface pixel as RGB.
    COLORREF Pixel(int x, int y);
    bool Logged(const std::string& entry) const;
    int LogCount(const std::string& entry) const;

    TskSkinForm* SkinForm() override { return nullptr; }
    TskSkinData* SkinData() const override { return skinData; }
    TskSkinData* MenusSkinData() const override { return nullptr; }
    TForm* Form() const override { return form; }
    int ObjectCount() const override { return static_cast<int>(objects.size()); }
    TskActiveSkinObject* Object(int index) const override { return objects[static_cast<size_t>(index)].get(); }
    bool Skinned() const override { return skinned; }
    bool SupportNCArea() const override { return supportNCArea; }
    bool IsFormActive() const override { return formActive; }
    bool FormActive() const override { return ncActive; }
    TWindowState FormState() const override { return state; }
    bool RolledUp() const override { return rolledUp; }
    bool ShowIcon() const override { return showIcon; }
    bool AlwaysMinimizeToTray() const override { return alwaysMinimizeToTray; }
    bool IsStretchedSkin() const override { return stretchedSkin; }
    bool GetAutoRenderingInActiveImage() const override { return autoRendering; }
    TRect ClientRectInWindow() const override { return clientRect; }
    int GetDefCaptionHeight() const override { return 19; }
    TRect MainMenuRect() const override { return mainMenuRect; }
    TForm* GetMaximizedMDIChild() const override { return maximizedChild; }
    TFont* DefCaptionFont() const override { return nullptr; }
    UINT DrawTextBiDiFlags() const override { return bidiFlags; }
    bool MenuOpen() const override { return menuOpen; }
    void SetMenuOpen(bool open) override { menuOpen = open; }
    bool MainMenuMode() const override { return mainMenuMode; }
    void SetMainMenuMode(bool on) override { mainMenuMode = on; }
    void RedrawObject(TskActiveSkinObject* object) override;
    void StartMorphTimer() override { morphTimer = true; }
    void StartFrameTimer() override { frameTimer = true; }
    void DrawSmallIcon(TCanvas* canvas, int x, int y) override;
    void ShowGlowLayer(TskGlowLayer layer, TPoint screenPoint, int alpha, TBitmap* picture, TBitmap* mask) override;
    void HideGlowLayer(TskGlowLayer layer) override;
    bool GlowLayerShown(TskGlowLayer layer) const override { return glowShown[static_cast<int>(layer)]; }
    void TestActiveObject(int x, int y, bool down) override;
    void SetWindowState(TWindowState newState) override;
    void SetRollUpState(bool rolledUp) override;
    void MinimizeToTray() override { log.push_back("tray"); }
    void CloseForm() override { log.push_back("close"); }
    TMenuItem* GetSystemMenuItems() override { return systemMenu; }
    void SkinMenuOpen() override { log.push_back("menuopen"); }
    void PopupObjectMenu(const TskObjectMenuPopup& popup) override;
    void BeginClientDrag(int x, int y) override;
    void EndClientDrag() override { log.push_back("enddrag"); }
    void DoMouseDownEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button) override;
    void DoMouseUpEvent(const String& idName, int x, int y, const TRect& objectRect, TMouseButton button) override;
    void DoMouseMoveEvent(const String& idName, int x, int y, const TRect& objectRect) override;
    void DoMouseEnterEvent(const String& idName) override;
    void DoMouseLeaveEvent(const String& idName) override;
    void DoPaintEvent(const String& idName, TCanvas* canvas, const TRect& objectRect) override;
    void DoSwitchChangeState(const String& idName, TSwitchState newState) override;
    void DoTrackBarChangeValue(const String& idName, int value) override;
    void DoFrameRegulatorChangeValue(const String& idName, int value) override;
    bool DoObjectCommand(TStdCommand command) override;
    void DoGetObjectRestoreMode(TStdCommand command, bool& restoreMode) override;
    bool DoCaptionPaint(TCanvas* canvas, const TRect& rect, bool active) override;
    bool CaptionPaintAssigned() const override { return static_cast<bool>(onCaptionPaint); }
    void DoMainMenuEnter() override { log.push_back("mainmenuenter"); }

    TskSkinData* skinData = nullptr;
    TForm* form = nullptr;
    std::vector<std::unique_ptr<TskActiveSkinObject>> objects;
    bool skinned = true, supportNCArea = true, formActive = true, ncActive = true;
    TWindowState state = wsNormal;
    bool rolledUp = false, showIcon = false, alwaysMinimizeToTray = false, stretchedSkin = true;
    bool autoRendering = false;
    TRect clientRect{5, 30, 315, 195};
    TRect mainMenuRect{5, 30, 200, 50};
    TForm* maximizedChild = nullptr;
    UINT bidiFlags = 0;  // the form's reading order
    TMenuItem* systemMenu = nullptr;
    bool menuOpen = false, mainMenuMode = false;
    bool morphTimer = false, frameTimer = false;
    bool glowShown[2] = {false, false};
    TBitmap surface;
    int redraws = 0;
    std::vector<std::string> log;
    std::vector<TskObjectMenuPopup> popups;
    std::function<bool(TStdCommand)> onObjectCommand;
    std::function<void(TStdCommand, bool&)> onRestoreMode;
    std::function<void(TCanvas*, const TRect&, bool)> onCaptionPaint;
};

// A skin of the given SKINOBJECTS section and object sections, with the RGB(x, y, 64) main picture
// (200 x 100), active picture 0 RGB(x, y, 128) (240 x 120) and active picture 1 a mask whose left
// half is black. Written to a temporary folder, packed and loaded.
std::unique_ptr<TskSkinData> MakeObjectSkin(const std::string& objectSections);

// A test skin, a form and the double with the skin's objects made.
struct TObjectFixture {
    explicit TObjectFixture(const std::string& objectSections) : skin(MakeObjectSkin(objectSections))
    {
        host.skinData = skin.get();
        host.form = &form;
        host.CreateObjects();
    }
    std::unique_ptr<TskSkinData> skin;
    TForm form{nullptr};
    TFakeObjectHost host;
};

// The source rectangle's left-top a drawn pixel names, and which picture it came from.
struct TSourcePixel {
    int x, y;
    int picture;  // 64 main, 128 active picture 0
};
TSourcePixel SourceOf(COLORREF pixel);
std::string ToLog(const String& text);
