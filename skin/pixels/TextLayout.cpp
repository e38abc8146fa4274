#include "skin/pixels/TextLayout.h"

void CalcImageAndTextLayout(TskButtonLayout layout, const TRect& r, int glyphW, int glyphH, int textW, int textH,
                            int spacing, int margin, int& textX, int& textY, int& glyphX, int& glyphY)
{
    const int cx = r.Left + RectWidth(r) / 2;
    const int cy = r.Top + RectHeight(r) / 2;
    if (glyphW == 0)
        spacing = 0;
    if (margin == -1) {
        const int hw = (textW + glyphW + spacing) / 2;
        const int hh = (textH + glyphH + spacing) / 2;
        switch (layout) {
        case blGlyphLeft:
            glyphX = cx - hw, glyphY = cy - glyphH / 2;
            textX = cx + hw - textW, textY = cy - textH / 2;
            break;
        case blGlyphRight:
            glyphX = cx + hw - glyphW, glyphY = cy - glyphH / 2;
            textX = cx - hw, textY = cy - textH / 2;
            break;
        case blGlyphTop:
            glyphX = cx - glyphW / 2, glyphY = cy - hh;
            textX = cx - textW / 2, textY = cy + hh - textH;
            break;
        case blGlyphBottom:
            glyphX = cx - glyphW / 2, glyphY = cy + hh - glyphH;
            textX = cx - textW / 2, textY = cy - hh;
            break;
        }
        return;
    }
    switch (layout) {
    case blGlyphLeft:
        glyphX = r.Left + margin, glyphY = cy - glyphH / 2;
        textX = glyphX + glyphW + spacing, textY = cy - textH / 2;
        break;
    case blGlyphRight:
        glyphX = r.Right - glyphW - margin, glyphY = cy - glyphH / 2;
        textX = glyphX - spacing - textW, textY = cy - textH / 2;
        break;
    case blGlyphTop:
        glyphX = cx - glyphW / 2, glyphY = r.Top + margin;
        textX = cx - textW / 2, textY = glyphY + glyphH + spacing;
        break;
    case blGlyphBottom:
        glyphX = cx - glyphW / 2, glyphY = r.Bottom - glyphH - margin;
        textX = cx - textW / 2, textY = glyphY - spacing - textH;
        break;
    }
}

std::vector<TPoint> SkinFocusRectPixels(const TRect& r)
{
    std::vector<TPoint> walk;
    if (IsNullRect(r))
        return walk;
    const int left = r.Left, top = r.Top, right = r.Right - 1, bottom = r.Bottom - 1;
    for (int x = left; x <= right; ++x)
        walk.push_back({x, top});
    for (int y = top + 1; y <= bottom; ++y)
        walk.push_back({right, y});
    if (bottom > top)
        for (int x = right - 1; x >= left; --x)
            walk.push_back({x, bottom});
    if (right > left)
        for (int y = bottom - 1; y > top; --y)
            walk.push_back({left, y});
    const int w = right - left, h = bottom - top;
    const std::size_t first = w % 2 == 0 && h % 2 == 0 ? 1 : 0;
    std::vector<TPoint> dots;
    for (std::size_t i = first; i < walk.size(); i += 2)
        dots.push_back(walk[i]);
    return dots;
}
