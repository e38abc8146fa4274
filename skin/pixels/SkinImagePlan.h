#pragma once
// The skin image builders as plans: a control's picture at a new size is a list of rectangle copies
// out of the skin picture (corners and edges copied, the rest tiled or scaled). Planning is pure
// geometry; ExecutePlan runs a plan on pixel buffers, and the Windows side runs the same plan on
// canvases, so both draw the same sections in the same order.
//
// Hostile skins are planned safely: a tiled section whose source segment is empty or inverted draws
// nothing (no division by zero), copies that leave the skin picture are clipped (or dropped when
// scaled), tiles stop at the target's edge, and coordinates beyond kMaxSkinCoordinate or images beyond kMaxImageSide plan nothing.
// A section of more than kMaxTileCopies tiles (a tile of a pixel or two) is one repeating copy, so
// the work of a plan stays bounded by its sections, not by how small the skin's tiles are.
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinPixels.h"

#include <optional>
#include <vector>

constexpr int kMaxSkinCoordinate = 1 << 24;
// No window or bitmap side is longer; larger images are sized but planned without copies.
constexpr int kMaxImageSide = 1 << 15;
constexpr int kMaxTileCopies = 16;

// The corner points and the client rectangle of a skin entry (relative to its skin rectangle), or
// their values in an image of a new size.
struct TskImageFrame {
    TPoint LT, RT, LB, RB;
    TRect ClRect;
};

// A skin entry's picture layout (skinrect, the four points, clientrect, the stretch keys).
struct TskSkinImageLayout {
    TRect SkinRect;
    TskImageFrame Frame;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    bool StretchEffect = false;
    int StretchType = 0;  // 0 stfull, 1 sthorz, 2 stvert

    // Values measured from the left or top stay, those measured from the right or bottom keep their
    // distance to the new right or bottom edge.
    TskImageFrame ResizedFrame(int newWidth, int newHeight) const;
};

// One section: Source (skin picture coordinates) copied into Target (image coordinates), scaled when
// the sizes differ, drawing only inside Clip. Along an axis that repeats, Source is one tile laid
// again and again from Target's start instead of being scaled.
struct TskImageCopy {
    TRect Source;
    TRect Target;
    TRect Clip;
    bool RepeatX = false;
    bool RepeatY = false;
    bool operator==(const TskImageCopy&) const = default;
};

struct TskImagePlan {
    int Width = 0;
    int Height = 0;
    std::vector<TskImageCopy> Copies;
};

// Everything the 9-part builders take besides the pictures.
struct TskSkinImageArgs {
    TskImageFrame Source;  // relative to SkinRect
    TskImageFrame Target;  // in the new image
    TRect SkinRect;
    int NewWidth = 0, NewHeight = 0;
    bool DrawClient = true;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    bool StretchEffect = false;
    int StretchType = 0;
};

struct TPictureSize {
    int Width = 0;
    int Height = 0;
};

TskImagePlan PlanSkinImage(const TskSkinImageArgs& args, TPictureSize picture);
// Without the right column: the top and bottom edges and the client run to the right side.
TskImagePlan PlanSkinImageNoRight(const TskSkinImageArgs& args, TPictureSize picture);
// A frame of fixed thickness around clientRect, edges and client scaled, into an image of the size given.
TskImagePlan PlanStretchImage(const TRect& skinRect, const TRect& clientRect, int width, int height, bool drawClient,
                              TPictureSize picture);

enum class THPart { Full, NoRight, Middle };
// 3-part images: left part lo and right part ro copied, the middle tiled or scaled across width.
TskImagePlan PlanHSkinImage(THPart part, int lo, int ro, const TRect& skinRect, int width, bool stretch, TPictureSize picture);
TskImagePlan PlanVSkinImage(int to, int bo, const TRect& skinRect, int height, bool stretch, TPictureSize picture);

// The four border strips of the 9-part image; a strip whose condition fails has no plan and keeps
// what it held. The side strips span the height left by the top and bottom strips, whose present
// heights the caller gives (they are used when those strips are not redrawn).
struct TskBorderPlans {
    std::optional<TskImagePlan> Left, Top, Right, Bottom;
};
TskBorderPlans PlanSkinBorderImages(const TskSkinImageArgs& args, int topHeight, int bottomHeight, TPictureSize picture);

// The four strips of a mask (the skin rectangle's layout at 0, 0) at the new size; copies only.
TskBorderPlans PlanSkinMaskBorders(const TskImageFrame& source, const TskImageFrame& target, TPictureSize mask,
                                   int newWidth);

// Runs the copies of a plan from source into target (pixels of the plan's size; clipped to both).
void ExecutePlan(const TskImagePlan& plan, const TBgrImage& source, const TBgrImage& target);
void ExecutePlan(const TskImagePlan& plan, const TArgbImage& source, const TArgbImage& target);
