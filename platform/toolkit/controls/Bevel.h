#pragma once
// A frame or line with no window of its own: its parent paints it.
#include "toolkit/controls/GraphicControl.h"

enum TBevelStyle { bsLowered, bsRaised };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* owner);

    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle style);  // repaints only on a change
    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape shape);

protected:
    void Paint() override;
    // The shape in the style with the given highlight and shadow colours (a skinned bevel's own).
    void DrawShape(TColor highlight, TColor shadow);
    // The left and top edges of r in one colour, the right and bottom ones in the other.
    void DrawBox(const RECT& r, TColor topLeft, TColor bottomRight);

private:
    TBevelStyle m_style = bsLowered;
    TBevelShape m_shape = bsBox;
};
