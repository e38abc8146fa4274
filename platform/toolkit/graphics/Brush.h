#pragma once
// A GDI brush described by its properties; the HBRUSH is made on demand and again after a change.
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/GraphicsObject.h"
#include "toolkit/objects/Owned.h"

class TBitmap;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
public:
    void Assign(TPersistent* source) override;

    HBRUSH Handle() const;

    TColor Color() const { return m_color; }
    // A colour other than clNone makes a clear brush solid again; clNone makes it clear.
    void SetColor(TColor color);
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle style);
    // A pattern bitmap (not owned) overrides Style and Color; the brush copies its pixels when
    // the handle is made, so later changes to the bitmap need a new assignment.
    TBitmap* Bitmap() const { return m_bitmap; }
    void SetBitmap(TBitmap* bitmap);

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
    TBitmap* m_bitmap = nullptr;
    mutable TOwnedBrush m_handle;
};
