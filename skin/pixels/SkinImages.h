#pragma once
// The skin image and region builders on the toolkit's bitmaps: a control's picture at its current
// size from a rectangle of a skin picture, its window region from the skin mask, and the screen
// area a popup may use. The layouts are planned by SkinImagePlan and MaskRegion; this unit draws
// the plans with GDI and hands the mask runs to the system in one ExtCreateRegion.
// Points and rectangles are the skin data's own (TPoint, TRect).
#include "skin/pixels/SkinGeometry.h"
#include "skin/pixels/SkinImagePlan.h"
#include "skin/pixels/SkinPixels.h"
#include "toolkit/objects/Owned.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class TBitmap;

// Fills area of dc with part of source: tiled from the area's top left corner, or, with stretch,
// stretched over the whole area (stretchType 0), stretched to the area's height and repeated across
// (1), or stretched to its width and repeated down (2). Scaling keeps colours (COLORONCOLOR); the
// last tiles may run past the area's right and bottom edges, so callers clip where that matters. An
// empty part or area draws nothing.
void FillWithPicturePart(HDC dc, const TRect& area, HDC source, const TRect& part, bool stretch, int stretchType);

// The 9-part builder: Dest becomes newW x newH and holds R of Src laid out at the new size.
void CreateSkinImage(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT, TPoint NewLB,
                     TPoint NewRB, TRect NewClRect, TBitmap* Dest, TBitmap* Src, TRect R, int NewW, int NewH, bool DrawClient,
                     bool LeftStretch, bool TopStretch, bool RightStretch, bool BottomStretch, bool StretchEffect,
                     int StretchType);
// The same, for the popup-menu and hint windows.
void CreateSkinWindowImage(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                           TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Dest, TBitmap* Src, TRect R, int NewW,
                           int NewH, bool DrawClient, bool LeftStretch, bool TopStretch, bool RightStretch,
                           bool BottomStretch, bool StretchEffect, int StretchType);
// Without the right column (list-view header sections); RightStretch is not used.
void CreateSkinImageNoRight(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                            TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Dest, TBitmap* Src, TRect R, int NewW,
                            int NewH, bool DrawClient, bool LeftStretch, bool TopStretch, bool RightStretch,
                            bool BottomStretch, bool StretchEffect, int StretchType);
// Dest keeps its size: a frame of fixed thickness around ClRect, edges and client scaled.
void CreateStretchImage(TBitmap* Dest, TBitmap* Src, TRect R, TRect ClRect, bool DrawClient);

// 3-part images; Height (of the horizontal ones) and Width (of the vertical one) are not used.
void CreateHSkinImage(int LO, int RO, TBitmap* Dest, TBitmap* Src, TRect R, int Width, int Height, bool Stretch);
void CreateHSkinImageNoRight(int LO, int RO, TBitmap* Dest, TBitmap* Src, TRect R, int Width, int Height, bool Stretch);
void CreateHSkinImageMiddle(int LO, int RO, TBitmap* Dest, TBitmap* Src, TRect R, int Width, int Height, bool Stretch);
void CreateVSkinImage(int TO, int BO, TBitmap* Dest, TBitmap* Src, TRect R, int Width, int Height, bool Stretch);

// The four border strips of the 9-part image at the new size; strips whose condition fails keep
// their size and content.
void CreateSkinBorderImages(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                            TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* LeftB, TBitmap* TopB, TBitmap* RightB,
                            TBitmap* BottomB, TBitmap* Src, TRect R, int NewW, int NewH, bool LeftStretch, bool TopStretch,
                            bool RightStretch, bool BottomStretch);

// The left, right and bottom strips of CreateSkinBorderImages drawn straight onto target at their
// places in a NewW x NewH control (below a top strip of the planned height), in that order: the
// window paint needs no bitmap per strip.
void DrawSkinSideBorders(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                         TPoint NewLB, TPoint NewRB, TRect NewClRect, HDC target, TBitmap* Src, TRect R, int NewW,
                         int NewH, bool LeftStretch, bool TopStretch, bool RightStretch, bool BottomStretch);

// A private 24-bit top-down copy of a bitmap with direct access to its rows, for reading masks.
class TFBitmap {
public:
    explicit TFBitmap(HBITMAP bitmap);
    TFBitmap(const TFBitmap&) = delete;
    TFBitmap& operator=(const TFBitmap&) = delete;
    ~TFBitmap();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint8_t* Row(int y) const { return m_rows[y]; }
    TBgrImage Pixels() const { return {m_bits, m_width, m_height, BgrStride(m_width)}; }

private:
    std::uint8_t* m_bits = nullptr;
    std::vector<std::uint8_t*> m_rows;
    int m_width = 0;
    int m_height = 0;
    TOwnedBitmap m_dib;
    TOwnedDC m_dc;
    HGDIOBJ m_original = nullptr;
};

// The region data (RGNDATA bytes) of the mask's black pixels moved by (X, Y); returns its size,
// or 0 with Data untouched when the mask is empty.
int CreateRegionDataFromMask(TBitmap* Mask, int X, int Y, std::vector<std::uint8_t>& Data);
// Rgn := the region of the mask's black pixels, or 0 for an empty mask. The caller owns it.
void CreateRegionFromMask(HRGN& Rgn, TBitmap* Mask);
// The mask's four border strips at the new size (white where no copy reaches); NewH is not used.
void CreateSkinMaskBorders(TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                           TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Mask, TBitmap* TopM, TBitmap* LeftM,
                           TBitmap* RightM, TBitmap* BottomM, int NewW, int NewH);
// Rgn := the shaped window's region at the new size, or 0 when the size is below the fixed corners.
void CreateSkinRegion(HRGN& Rgn, TPoint LT, TPoint RT, TPoint LB, TPoint RB, TRect ClRect, TPoint NewLT, TPoint NewRT,
                      TPoint NewLB, TPoint NewRB, TRect NewClRect, TBitmap* Mask, int NewW, int NewH);
// One region from a rectangle list, in a single call.
HRGN RegionFromRects(const std::vector<TRect>& rects, const TRect& bound);

// The work area (WorkArea) or the whole area of the monitor nearest to Window.
void GetMonitorWorkArea(HWND Window, bool WorkArea, RECT& R);
void GetDesktopArea(bool WorkArea, RECT& R);

// Draws a plan's copies from src onto dest's canvas (for callers with plans of their own).
void DrawImagePlan(const TskImagePlan& plan, TBitmap* dest, TBitmap* src);
// The plan's copies onto target with the plan's 0,0 at `at`, cut at the plan's size. False, drawing
// nothing, for a plan with tiled copies: their pattern starts at the device's origin.
bool DrawImagePlanOnto(const TskImagePlan& plan, HDC target, TPoint at, TBitmap* src);
