#include "skin/edits/SkinButtonFace.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImages.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

TskDataSkinButtonControl* FindButtonEntry(TskSkinData* skinData, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names) {
        auto* entry = dynamic_cast<TskDataSkinButtonControl*>(SkinEntryAt(skinData, SkinEntryIndexOf(skinData, name)));
        if (entry && SkinPictureAt(skinData, entry->pictureindex))
            return entry;
    }
    return nullptr;
}

void DrawButtonEntryFace(TCanvas* canvas, TskSkinData* skinData, TskDataSkinButtonControl* entry, const RECT& rect,
                         bool hot, bool pressed)
{
    TBitmap* picture = entry ? SkinPictureAt(skinData, entry->pictureindex) : nullptr;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (!picture || w <= 0 || h <= 0)
        return;
    const int dw = w - RectWidth(entry->skinrect);
    const int dh = h - RectHeight(entry->skinrect);
    TRect state = entry->skinrect;
    if (pressed && hot)
        state = !IsNullRect(entry->downskinrect) ? entry->downskinrect
                : !IsNullRect(entry->activeskinrect) ? entry->activeskinrect : entry->skinrect;
    else if (hot && !IsNullRect(entry->activeskinrect))
        state = entry->activeskinrect;
    const TRect& cl = entry->clientrect;
    TBitmap face;
    CreateSkinImage(entry->lefttoppoint, entry->righttoppoint, entry->leftbottompoint, entry->rightbottompoint, cl,
                    entry->lefttoppoint, TPoint{entry->righttoppoint.X + dw, entry->righttoppoint.Y},
                    TPoint{entry->leftbottompoint.X, entry->leftbottompoint.Y + dh},
                    TPoint{entry->rightbottompoint.X + dw, entry->rightbottompoint.Y + dh},
                    TRect{cl.Left, cl.Top, cl.Right + dw, cl.Bottom + dh}, &face, picture, state, w, h, true,
                    entry->leftstretch, entry->topstretch, entry->rightstretch, entry->bottomstretch,
                    entry->stretcheffect, static_cast<int>(entry->stretchtype));
    canvas->Draw(rect.left, rect.top, &face);
}
