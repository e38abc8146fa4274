#include "skin/controls/SkinButtonGlyph.h"

#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"

TskButtonGlyphLayout::TskButtonGlyphLayout() : m_glyph(std::make_unique<TBitmap>()) {}

TskButtonGlyphLayout::~TskButtonGlyphLayout() = default;

void TskButtonGlyphLayout::SetGlyph(TBitmap* value)
{
    m_glyph->Assign(value);
    GlyphLayoutChanged();
}

void TskButtonGlyphLayout::SetNumGlyphs(TskNumGlyphs value)
{
    m_numGlyphs = value;
    GlyphLayoutChanged();
}

void TskButtonGlyphLayout::SetLayout(TskButtonLayout value)
{
    if (value == m_layout)
        return;
    m_layout = value;
    GlyphLayoutChanged();
}

void TskButtonGlyphLayout::SetMargin(int value)
{
    if (value == m_margin || value < -1)
        return;
    m_margin = value;
    GlyphLayoutChanged();
}

void TskButtonGlyphLayout::SetSpacing(int value)
{
    if (value == m_spacing)
        return;
    m_spacing = value;
    GlyphLayoutChanged();
}

bool TskButtonGlyphLayout::TakeActionImage(TObject* sender)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action || !m_glyph->Empty() || !action->ActionList())
        return false;
    TCustomImageList* images = action->ActionList()->Images();
    if (!images || action->ImageIndex() < 0 || action->ImageIndex() >= images->Count())
        return false;
    m_glyph->SetSize(images->Width(), images->Height());
    m_glyph->Canvas()->Brush()->SetColor(clFuchsia);
    m_glyph->Canvas()->FillRect({0, 0, images->Width(), images->Height()});
    images->Draw(m_glyph->Canvas(), 0, 0, action->ImageIndex(), true);
    return true;
}

TRect DrawStretchedButtonPicture(TBitmap* bitmap, TBitmap* picture, const TRect& r, const TRect& clRect,
                                 SkinResizeKind resizeKind)
{
    if (picture && resizeKind == skrFixed) {
        ::SetStretchBltMode(bitmap->Canvas()->Handle(), COLORONCOLOR);
        ::StretchBlt(bitmap->Canvas()->Handle(), 0, 0, bitmap->Width(), bitmap->Height(), picture->Canvas()->Handle(),
                     r.Left, r.Top, RectWidth(r), RectHeight(r), SRCCOPY);
    } else if (picture && (resizeKind == skrWidth || resizeKind == skrHeight)) {
        CreateStretchImage(bitmap, picture, r, clRect, true);
    }
    const int dW = bitmap->Width() - RectWidth(r);
    const int dH = bitmap->Height() - RectHeight(r);
    return {clRect.Left, clRect.Top, clRect.Right + dW, clRect.Bottom + dH};
}
