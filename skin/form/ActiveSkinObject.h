#pragma once
// The interactive pieces of a skinned form's picture: one active skin object per usable SKINOBJECTS
// description. An object knows its place on the form, draws itself from the skin's pictures, decides
// whether a point hits it, shows a hover look (blended in by morphing), a glow layer, and reports
// what happens to it through the form's object events, keyed by its IDName. It reaches its form only
// through TskSkinObjectHost.
#include "rtl/Object.h"
#include "rtl/String.h"
#include "rtl/Types.h"
#include "skin/form/SkinObjectHost.h"
#include "skin/files/SkinWords.h"

#include <memory>

class TBitmap;
class TCanvas;
class TMenuItem;
class TskDataSkinObject;
class TskSkinData;

class TskActiveSkinObject : public TObject {
public:
    TskActiveSkinObject(TskSkinObjectHost* host, TskDataSkinObject* data);
    ~TskActiveSkinObject() override;
    TskActiveSkinObject(const TskActiveSkinObject&) = delete;
    TskActiveSkinObject& operator=(const TskActiveSkinObject&) = delete;

    // X, Y relative to the object rectangle's top-left.
    virtual bool HitTest(int x, int y);
    virtual void ShowLayer();
    virtual void HideLayer();
    // update: the form repaints this object alone (RedrawObject), not inside a full paint.
    virtual void Draw(TCanvas* canvas, bool update);
    virtual void DblClick() {}
    // X, Y in the coordinates the form uses for the object rectangle.
    virtual void MouseDown(TMouseButton button, int x, int y);
    virtual void MouseUp(TMouseButton button, int x, int y);
    virtual void MouseMove(int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual bool IsMorphing();

    bool CanMorph() const;
    // Starts the form's morph timer, or repaints at once when the object does not morph.
    void ReDraw();
    // One morph step of 0.2 toward the end the active flag points to (the form's morph timer).
    void DoMorph();
    void SetMorphFactor(double factor);
    double MorphFactor() const { return m_morphFactor; }

    TskSkinObjectHost* Host() const { return m_host; }
    TskSkinData* SkinData() const { return m_skinData; }
    // The skin data is there and holds a skin.
    bool SkinLoaded() const;

    String IDName;
    String Hint;
    TRect SkinRect, ActiveSkinRect, InActiveSkinRect;
    TRect ObjectRect;  // where the object lies on the form; the form moves and stretches it
    bool Morphing = false;
    TskMorphKind MorphKind = mkDefault;
    bool MouseIn = false;
    bool Active = false;
    bool Enabled = true;
    bool Visible = true;
    bool RollUp = false;
    int CursorIndex = -1;
    bool SkinRectInAPicture = false;
    int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1;
    int GlowLayerOffsetX = 0, GlowLayerOffsetY = 0, GlowLayerAlphaBlendValue = 255;

    TBitmap* Picture() const { return m_picture; }
    TBitmap* ActivePicture() const { return m_activePicture; }
    TBitmap* ActiveMaskPicture() const { return m_activeMaskPicture; }

    // The object rectangle in screen coordinates (glow layers and dropped menus; an MDI child's from
    // its window's place inside the main form's client window).
    TRect ScreenObjectRect() const;

    // Expires when this object is freed. An event's handler may change the skin or free the form,
    // and every object with it: code after raising one goes on only while the watch taken before
    // it has not expired.
    std::weak_ptr<const bool> LifeWatch() const { return m_life; }

protected:
    // The base drawing steps, for the classes that fall back on them.
    void DrawBase(TCanvas* canvas, bool update);
    // The morph step of the base drawing between two rectangles of (normalPicture, activePicture),
    // each stretched into the object's size; true when a morph was drawn.
    bool DrawMorph(TCanvas* canvas, TBitmap* normalPicture, const TRect& normalRect, TBitmap* activePicture,
                   const TRect& activeRect);
    bool MorphInProgress() const;
    void ShowLayerIn(TskGlowLayer layer);
    void HideLayerIn(TskGlowLayer layer);
    // The hover change of objects whose look does not follow the mouse: the flags and the event only
    // (the active flag too when withActive).
    void HoverWithoutLook(bool in, bool withActive);
    // Drops item's sub-items below the object: both glow layers go (this object's comes back while
    // the mouse is in), then the form opens the menu at the object's screen rectangle.
    void DropMenu(TMenuItem* item, bool upward);
    // Copies source of picture onto the canvas at the object rectangle, stretched to its size.
    void CopyToObject(TCanvas* canvas, TBitmap* picture, const TRect& source) const;

    TskSkinObjectHost* m_host;
    TskSkinData* m_skinData;
    TBitmap* m_picture = nullptr;
    TBitmap* m_activePicture = nullptr;
    TBitmap* m_activeMaskPicture = nullptr;
    double m_morphFactor = 0;

private:
    std::shared_ptr<const bool> m_life = std::make_shared<const bool>(true);
};

// The active object for a description, or nullptr for the descriptions that get none (menu items of
// the popup menus and of the menu bar, and any class no object is made for).
std::unique_ptr<TskActiveSkinObject> CreateActiveSkinObject(TskSkinObjectHost* host, TskDataSkinObject* data);
