#include "skin/controls/SkinControlGeometry.h"

#include "skin/files/SkinDataControl.h"
#include "skin/pixels/SkinGeometry.h"

namespace {

// A point in a box, edges included.
constexpr bool OnBox(const TPoint& p, const TRect& box) { return PointInRect(box, p); }

}  // namespace

void TskControlGeometry::CopyFrom(const TskDataSkinCustomControl& entry)
{
    LTPoint = entry.lefttoppoint;
    RTPoint = entry.righttoppoint;
    LBPoint = entry.leftbottompoint;
    RBPoint = entry.rightbottompoint;
    SkinRect = entry.skinrect;
    ClRect = entry.clientrect;
    StretchEffect = entry.stretcheffect;
    LeftStretch = entry.leftstretch;
    TopStretch = entry.topstretch;
    RightStretch = entry.rightstretch;
    BottomStretch = entry.bottomstretch;
    StretchType = static_cast<int>(entry.stretchtype);
    ResizeKind = GetResizeKind();
}

SkinResizeKind TskControlGeometry::GetResizeKind() const
{
    if (IsNullRect(SkinRect))
        return skrNone;
    if (RBPoint.X != 0 && RBPoint.Y != 0)
        return skrBoth;
    if (RTPoint.X != 0 || RTPoint.Y != 0)
        return skrWidth;
    if (LBPoint.X != 0 || LBPoint.Y != 0)
        return skrHeight;
    return skrFixed;
}

void TskControlGeometry::FitToSkin(int& width, int& height, bool skinned)
{
    if (!skinned)
        return;
    const int skinWidth = RectWidth(SkinRect);
    const int skinHeight = RectHeight(SkinRect);
    if (ResizeKind > skrFixed) {
        const int dW = width - skinWidth;
        const int dH = height - skinHeight;
        NewLTPoint = LTPoint;
        switch (ResizeKind) {
        case skrBoth:
            NewRTPoint = {RTPoint.X + dW, RTPoint.Y};
            NewLBPoint = {LBPoint.X, LBPoint.Y + dH};
            NewRBPoint = {RBPoint.X + dW, RBPoint.Y + dH};
            NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom + dH};
            break;
        case skrWidth:
            height = skinHeight;
            NewRTPoint = {RTPoint.X + dW, RTPoint.Y};
            NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom};
            break;
        case skrHeight:
            width = skinWidth;
            NewLBPoint = {LBPoint.X, LBPoint.Y + dH};
            NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right, ClRect.Bottom + dH};
            break;
        }
    } else if (ResizeKind == skrFixed && !IsNullRect(SkinRect)) {
        // An entry without a skin rectangle (another description class) gives no size to take.
        width = skinWidth;
        height = skinHeight;
        NewClRect = ClRect;
    }
}

TRect TskControlGeometry::MapSkinRect(const TRect& r, int width, int height) const
{
    const int skinWidth = RectWidth(SkinRect);
    const int skinHeight = RectHeight(SkinRect);
    const int dW = width - skinWidth;
    const int dH = height - skinHeight;
    const TPoint topLeft{r.Left, r.Top};
    const TPoint bottomRight{r.Right, r.Bottom};
    switch (ResizeKind) {
    case skrBoth: {
        const TRect ltBox{0, 0, LTPoint.X, LTPoint.Y};
        const TRect rtBox{RTPoint.X, 0, skinWidth, RTPoint.Y};
        const TRect lbBox{0, LBPoint.Y, LBPoint.X, skinHeight};
        const TRect rbBox{RBPoint.X, RBPoint.Y, skinWidth, skinHeight};
        if (RectInRect(r, ltBox))
            return r;
        if (RectInRect(r, rtBox))
            return OffsetRect(r, dW, 0);
        if (RectInRect(r, lbBox))
            return OffsetRect(r, 0, dH);
        if (RectInRect(r, rbBox))
            return OffsetRect(r, dW, dH);
        if (OnBox(topLeft, ltBox) && OnBox(bottomRight, rbBox))
            return {r.Left, r.Top, r.Right + dW, r.Bottom + dH};
        if (OnBox(topLeft, ltBox) && OnBox(bottomRight, rtBox))
            return {r.Left, r.Top, r.Right + dW, r.Bottom};
        if (OnBox(topLeft, lbBox) && OnBox(bottomRight, rbBox))
            return {r.Left, r.Top + dH, r.Right + dW, r.Bottom + dH};
        if (OnBox(topLeft, ltBox) && OnBox(bottomRight, lbBox))
            return {r.Left, r.Top, r.Right, r.Bottom + dH};
        if (OnBox(topLeft, rtBox) && OnBox(bottomRight, rbBox))
            return {r.Left + dW, r.Top, r.Right + dW, r.Bottom + dH};
        return r;
    }
    case skrWidth:
        if (r.Left <= LTPoint.X && r.Right >= RTPoint.X)
            return {r.Left, r.Top, r.Right + dW, r.Bottom};
        if (r.Left >= RTPoint.X && r.Right > RTPoint.X)
            return OffsetRect(r, dW, 0);
        return r;
    case skrHeight:
        if (r.Top <= LTPoint.Y && r.Bottom >= LBPoint.Y)
            return {r.Left, r.Top, r.Right, r.Bottom + dH};
        if (r.Top >= LBPoint.Y && r.Bottom > LBPoint.Y)
            return OffsetRect(r, 0, dH);
        return r;
    default:
        return r;
    }
}
