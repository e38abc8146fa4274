#pragma once
// The glyph of the push button and the speed button with its place beside the caption (layout,
// margin, spacing), and the state picture of a button whose size does not follow its skin.
#include "skin/controls/SkinButtonTypes.h"
#include "skin/controls/SkinControlGeometry.h"
#include "skin/pixels/TextLayout.h"
#include "rtl/Types.h"

#include <memory>

class TBitmap;
class TObject;

class TskButtonGlyphLayout {
public:
    TBitmap* Glyph() const { return m_glyph.get(); }
    // Copies the bitmap.
    void SetGlyph(TBitmap* value);
    TskNumGlyphs NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(TskNumGlyphs value);
    TskButtonLayout Layout() const { return m_layout; }
    void SetLayout(TskButtonLayout value);
    int Margin() const { return m_margin; }
    // Values below -1 are refused.
    void SetMargin(int value);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value);

protected:
    TskButtonGlyphLayout();
    ~TskButtonGlyphLayout();
    // The button repaints.
    virtual void GlyphLayoutChanged() = 0;
    // An empty glyph takes the image of a custom action from its action list's images (on magenta,
    // the glyph's transparent colour); true when it did.
    bool TakeActionImage(TObject* action);

private:
    std::unique_ptr<TBitmap> m_glyph;
    TskNumGlyphs m_numGlyphs = 1;
    TskButtonLayout m_layout = blGlyphLeft;
    int m_margin = -1;
    int m_spacing = 1;
};

// A button that keeps its own size: rectangle r of picture stretched over the whole bitmap (fixed
// entries) or stretched between its fixed margins (entries that grow one way). The caption area is
// the entry's client rectangle grown by what the bitmap is larger than r.
TRect DrawStretchedButtonPicture(TBitmap* bitmap, TBitmap* picture, const TRect& r, const TRect& clRect,
                                 SkinResizeKind resizeKind);
