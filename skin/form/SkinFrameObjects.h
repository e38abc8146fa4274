#pragma once
// Skin objects shown as one frame of a strip of frames in the active picture: the frame gauge and
// the frame regulator (a knob turned round, or a slider dragged along or up).
#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinObjectGeometry.h"

class TskDataSkinFrameGaugeObject;
class TskDataSkinFrameRegulatorObject;

class TskSkinFrameObject : public TskActiveSkinObject {
public:
    void Draw(TCanvas* canvas, bool update) override;

    int CurrentFrame = 1;
    int FrameWidth = 0, FrameHeight = 0;
    int CountFrames = 0;
    bool VerticalPlacement = false;

protected:
    TskSkinFrameObject(TskSkinObjectHost* host, TskDataSkinObject* data, int countFrames, bool vertical);
    // The frame that shows value over minimum..maximum.
    int FrameOfValue(int value, int minimum, int maximum) const;
};

class TskSkinFrameGaugeObject : public TskSkinFrameObject {
public:
    TskSkinFrameGaugeObject(TskSkinObjectHost* host, TskDataSkinFrameGaugeObject* data);
    void Draw(TCanvas* canvas, bool update) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // The program never moves a frame gauge; an application may.
    void SetValue(int value);

    int MinValue = 0, MaxValue = 0;
    int Value = 0;
};

class TskSkinFrameRegulatorObject : public TskSkinFrameObject {
public:
    TskSkinFrameRegulatorObject(TskSkinObjectHost* host, TskDataSkinFrameRegulatorObject* data);
    void Draw(TCanvas* canvas, bool update) override;
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseUp(TMouseButton button, int x, int y) override;
    void MouseMove(int x, int y) override;
    // Nothing for the current value or one outside minimum..maximum.
    void SetValue(int value);

    int Value() const { return m_value; }
    int MinValue = 0, MaxValue = 0;
    TskRegulatorKind Kind = rkRound;
    bool Dragging() const { return m_dragging; }

private:
    // The drag position of a point: its angle (round), X (horizontal) or -Y (vertical), relative to
    // the object; none at the centre of a round knob.
    std::optional<int> DragPosition(int x, int y) const;

    int m_value = 0;
    bool m_dragging = false;
    TskRegulatorDrag m_drag;
};
