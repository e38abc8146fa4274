#pragma once
// A track bar on the form's picture: a thumb from the active picture dragged between a begin and an
// end point, the track filled from the active picture up to it.
#include "skin/form/ActiveSkinObject.h"

class TskDataSkinTrackBar;

class TskSkinTrackBarObject : public TskActiveSkinObject {
public:
    TskSkinTrackBarObject(TskSkinObjectHost* host, TskDataSkinTrackBar* data);
    void Draw(TCanvas* canvas, bool update) override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseUp(TMouseButton button, int x, int y) override;
    void MouseMove(int x, int y) override;
    // Moves the thumb (object coordinates) and takes the value there.
    void SetButtonPos(TPoint point);
    TRect GetButtonRect(TPoint point) const;

    TRect ButtonRect, ActiveButtonRect;
    TPoint BeginPoint, EndPoint;
    int MinValue = 0, MaxValue = 0;
    bool MouseDownChangeValue = false;
    bool ButtonTransparent = false;
    int ButtonTransparentColor = 0;
    bool Vertical = false;
    int Value = 0;
    TPoint ButtonPos, OldButtonPos;
    bool Pressed() const { return m_pressed; }

private:
    TPoint Relative(int x, int y) const { return {x - ObjectRect.Left, y - ObjectRect.Top}; }

    bool m_pressed = false;
    TPoint m_lastMouse;
};
