#include "skin/form/SkinFrameObjects.h"

#include "skin/files/SkinObjectDescriptions.h"
#include "skin/form/SkinObjectImages.h"

// --- Frame strip ----------------------------------------------------------------------------------------

TskSkinFrameObject::TskSkinFrameObject(TskSkinObjectHost* host, TskDataSkinObject* data, int countFrames,
                                       bool vertical)
    : TskActiveSkinObject(host, data), CountFrames(countFrames), VerticalPlacement(vertical)
{
    const TPoint size = FrameStripFrameSize(ActiveSkinRect, CountFrames, VerticalPlacement);
    FrameWidth = size.X;
    FrameHeight = size.Y;
}

int TskSkinFrameObject::FrameOfValue(int value, int minimum, int maximum) const
{
    return CountFrames < 2 ? 1 : FrameIndexOfValue(value, minimum, maximum, CountFrames);
}

void TskSkinFrameObject::Draw(TCanvas* canvas, bool)
{
    if (!SkinLoaded())
        return;
    CopyToObject(canvas, m_activePicture,
                 FrameStripCell(ActiveSkinRect, CurrentFrame, FrameWidth, FrameHeight, VerticalPlacement));
}

// --- Frame gauge ----------------------------------------------------------------------------------------

TskSkinFrameGaugeObject::TskSkinFrameGaugeObject(TskSkinObjectHost* host, TskDataSkinFrameGaugeObject* data)
    : TskSkinFrameObject(host, data, data->countframes, data->framesplacement != fpHorizontal),
      MinValue(data->minvalue),
      MaxValue(data->maxvalue)
{
}

void TskSkinFrameGaugeObject::Draw(TCanvas* canvas, bool update)
{
    CurrentFrame = FrameOfValue(Value, MinValue, MaxValue);
    TskSkinFrameObject::Draw(canvas, update);
}

void TskSkinFrameGaugeObject::SetValue(int value)
{
    if (value == Value)
        return;
    Value = value;
    m_host->RedrawObject(this);
}

void TskSkinFrameGaugeObject::MouseEnter() { HoverWithoutLook(true, true); }

void TskSkinFrameGaugeObject::MouseLeave() { HoverWithoutLook(false, true); }

// --- Frame regulator ------------------------------------------------------------------------------------

TskSkinFrameRegulatorObject::TskSkinFrameRegulatorObject(TskSkinObjectHost* host,
                                                         TskDataSkinFrameRegulatorObject* data)
    : TskSkinFrameObject(host, data, data->countframes, data->framesplacement != fpHorizontal),
      MinValue(data->minvalue),
      MaxValue(data->maxvalue),
      Kind(data->kind)
{
    m_value = RaiseLower(0, MinValue, MaxValue);
}

void TskSkinFrameRegulatorObject::Draw(TCanvas* canvas, bool update)
{
    CurrentFrame = FrameOfValue(m_value, MinValue, MaxValue);
    TskSkinFrameObject::Draw(canvas, update);
}

std::optional<int> TskSkinFrameRegulatorObject::DragPosition(int x, int y) const
{
    const int dx = x - ObjectRect.Left, dy = y - ObjectRect.Top;
    switch (Kind) {
    case rkRound: return AngleOfPoint(dx, dy, RectWidth(ObjectRect), RectHeight(ObjectRect));
    case rkHorizontal: return dx;
    default: return -dy;  // moving up counts upward
    }
}

void TskSkinFrameRegulatorObject::MouseDown(TMouseButton button, int x, int y)
{
    m_dragging = true;
    m_drag.workingValue = m_value;
    if (const auto position = DragPosition(x, y)) {
        m_drag.last = *position;
        m_drag.previous = *position;
    }
    TskSkinFrameObject::MouseDown(button, x, y);
}

void TskSkinFrameRegulatorObject::MouseMove(int x, int y)
{
    const auto watch = LifeWatch();
    if (m_dragging) {
        // A point at the knob's exact centre has no angle: that move is left out.
        if (const auto position = DragPosition(x, y)) {
            const bool stepped =
                Kind == rkRound
                    ? RegulatorRoundStep(m_drag, *position, CountFrames, MinValue, MaxValue)
                    : RegulatorLinearStep(m_drag, *position, Kind == rkHorizontal ? FrameWidth : FrameHeight,
                                          CountFrames, MinValue, MaxValue);
            if (stepped)
                SetValue(m_drag.workingValue);
        }
    }
    if (!watch.expired())
        TskSkinFrameObject::MouseMove(x, y);
}

void TskSkinFrameRegulatorObject::MouseUp(TMouseButton button, int x, int y)
{
    m_dragging = false;
    TskSkinFrameObject::MouseUp(button, x, y);
}

void TskSkinFrameRegulatorObject::SetValue(int value)
{
    if (value == m_value || value < MinValue || value > MaxValue)
        return;
    m_value = value;
    m_host->RedrawObject(this);
    m_host->DoFrameRegulatorChangeValue(IDName, m_value);
}
