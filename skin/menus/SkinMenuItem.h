#pragma once
// One item of an open skinned menu level: its rectangle in the level, its selection, press and
// animation state, and its drawing, from the skin's "menuitem" object or in a plain look of system
// colours. It turns mouse and key selection into calls of the cascade engine. The unit also holds
// the plain glyph painters and the rule by which a skinned form closes its open menus.
#include "rtl/Object.h"
#include "rtl/Types.h"
#include "toolkit/graphics/Color.h"

#include <windows.h>

class TBitmap;
class TCanvas;
class TMenuItem;
class TskDataSkinMenuItem;
class TskSkinPopupWindow;

class TskSkinMenuItem : public TObject {
public:
    TskSkinMenuItem(TskSkinPopupWindow* level, TskDataSkinMenuItem* skinEntry, TMenuItem* menuItem);

    // One more morph step is due.
    virtual bool CanMorph();
    bool EnableMorphing() const;
    bool EnableAnimation() const;
    void DoMorph();
    void SetMorphKf(double value);
    // Starts the visual change of a state change: an animation, a morph, or a draw at once.
    void ReDraw();
    void Draw(TCanvas* canvas);

    void MouseEnter(bool byKey);
    void MouseLeave();
    void MouseUp(int x, int y);

    bool IsSeparator() const;
    // Reached by the mouse and the arrow keys: enabled and not a separator.
    bool IsSelectable() const;
    bool HasSubItems() const;

    TskSkinPopupWindow* Level() const { return m_level; }
    TskDataSkinMenuItem* SkinEntry() const { return m_skinEntry; }
    TMenuItem* MenuItem() const { return m_menuItem; }
    TBitmap* Picture() const { return m_picture; }
    double MorphKf() const { return m_morphKf; }

    // The item's state, read and set by its level.
    TRect ItemRect;
    bool Active = false;
    bool Down = false;
    bool Visible = true;
    bool Preselected = false;
    int FrameIndex = 0;

private:
    void CreateItemImage(TBitmap* bitmap, bool lit, bool asFrame);
    void DrawDefault(TCanvas* canvas);
    void DrawItemContent(TCanvas* canvas, const TRect& textRect, int imageColumn, bool lit, TColor color);
    void DrawSkinGlyph(TCanvas* canvas, const TRect& box, const TRect& rect);
    void Output(TCanvas* canvas, TBitmap* image);

    TskSkinPopupWindow* m_level;
    TskDataSkinMenuItem* m_skinEntry;
    TBitmap* m_picture = nullptr;
    double m_morphKf = 0;
    TMenuItem* m_menuItem;
    // Copies of the entry's item rectangles: a skin whose picture index names no picture draws this
    // item plain-backed without clearing the shared description for every other menu.
    TRect m_skinRect;
    TRect m_activeSkinRect;
};

void DrawMenuCheckGlyph(TCanvas* canvas, int x, int y, TColor color);
void DrawMenuArrowGlyph(TCanvas* canvas, int x, int y, TColor color);
void DrawMenuRadioGlyph(TCanvas* canvas, int x, int y, TColor color);
// A disabled "-Title-" item of a skinned level: the skin's header or label control with the title.
void DrawMenuHeader(TCanvas* canvas, const TRect& rect, const String& caption, TskSkinPopupWindow* level);

// True for the messages on which a skinned form closes its open menus.
bool IsMenuCloseMessage(UINT msg);
