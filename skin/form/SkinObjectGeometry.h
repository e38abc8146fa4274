#pragma once
// The value maths of the active skin objects: where a label's text goes, which symbol cells a
// bitmap-font label copies, a gauge's progress point, the frame a strip shows, a knob's angle and
// steps, a track bar's thumb and value, a caption's edge kind, text area and animation frame, the
// layout of a frame main-menu item, the morph factor's steps and the frame steps of an animation.
// Pure functions of the description's values, so hostile skins are tested and fuzzed without a
// window: no division by zero, no overflow, every result inside the ranges the drawing copies from.
#include "rtl/String.h"
#include "rtl/Types.h"
#include "skin/pixels/SkinGeometry.h"

#include <optional>
#include <vector>

// Round half to even, saturated into int.
int RoundToInt(double value);
// Raised to low, then lowered to high (high wins when a hostile range has high < low).
int RaiseLower(int value, int low, int high);

// --- Morphing -----------------------------------------------------------------------------------------
constexpr double kMorphStep = 0.2;
double ClampMorphFactor(double factor);
// One tick: +0.2 toward the active look, -0.2 toward the normal one, clamped to 0..1.
double NextMorphFactor(double factor, bool active);
// The factor has not arrived at the end the active flag points to.
bool MorphUnfinished(double factor, bool active);

// --- Hit test -----------------------------------------------------------------------------------------
// The point lies on a pixel of a width x height mask (the right and bottom edges are outside it).
bool PointOnMask(int x, int y, int width, int height);

// --- Labels -------------------------------------------------------------------------------------------
// Left (alignment left), right-aligned or centred in r horizontally, centred vertically.
TPoint AlignedTextOrigin(const TRect& r, TAlignment alignment, int textWidth, int textHeight);

struct TskBitLabelCell {
    TRect source;  // in the active picture
    TRect dest;    // in the label's bitmap
};
// The cells a bitmap-font label copies for text: a character found in the symbol rows (first row
// holding it, its first place there) comes from the row's cell of the active rectangle; a character
// not found leaves its cell's background. The character that crosses the bitmap's right edge is cut
// there and ends the text.
std::vector<TskBitLabelCell> BitLabelCells(const String& text, const std::vector<String>& symbolRows,
                                           const TRect& activeRect, int symbolWidth, int symbolHeight, int bitmapWidth);

// --- Gauge --------------------------------------------------------------------------------------------
// The progress point of a gauge of width x height: filled from the left, or from the bottom. A value
// outside the range counts as its nearer end; an empty range (maximum = minimum) as the minimum.
TPoint GaugeProgressPos(int value, int minimum, int maximum, bool vertical, int width, int height);

// --- Frame strips -------------------------------------------------------------------------------------
// The size of one of count frames side by side (or stacked) in the active rectangle; 0 x 0 without
// frames.
TPoint FrameStripFrameSize(const TRect& activeRect, int count, bool vertical);
// Frame number frame (from 1) of the strip.
TRect FrameStripCell(const TRect& activeRect, int frame, int frameWidth, int frameHeight, bool vertical);
// The frame that shows value: 1 for fewer than two frames, never beyond count.
int FrameIndexOfValue(int value, int minimum, int maximum, int count);

// --- Frame regulator ----------------------------------------------------------------------------------
// The angle of (x, y) around the centre of a width x height knob, in degrees: 0 straight below,
// growing clockwise (90 left, 180 above, 270 right). None at the exact centre, which has no angle.
std::optional<int> AngleOfPoint(int x, int y, int width, int height);

struct TskRegulatorDrag {
    int last = 0;           // position of the last step
    int previous = 0;       // position of the previous move
    int workingValue = 0;   // the value being dragged
};
// One move of a round knob to the angle current; true when the working value changed by a step
// (the caller then sets it). Without at least two frames nothing steps.
bool RegulatorRoundStep(TskRegulatorDrag& drag, int current, int count, int minimum, int maximum);
// One move of a slider to the position current over span pixels.
bool RegulatorLinearStep(TskRegulatorDrag& drag, int current, int span, int count, int minimum, int maximum);

// --- Track bar ----------------------------------------------------------------------------------------
bool TrackBarVertical(TPoint begin, TPoint end);
// The minimum lies at begin, the maximum at end. An empty range puts the thumb at begin.
TPoint TrackBarButtonPos(int value, int minimum, int maximum, TPoint begin, TPoint end, bool vertical);
// The value at thumb, inside minimum..maximum.
int TrackBarValue(TPoint thumb, int minimum, int maximum, TPoint begin, TPoint end, bool vertical);
TRect TrackBarButtonRect(TPoint center, int width, int height);
// Where the thumb jumps to on a press at r (change-on-press): r along the track, clamped to it.
TPoint TrackBarPressPoint(TPoint r, TPoint begin, TPoint end, bool vertical);
// Where a drag from last to r moves the thumb; none when that leaves the track.
std::optional<TPoint> TrackBarDragPoint(TPoint r, TPoint last, TPoint thumb, TPoint begin, TPoint end, bool vertical);

// --- Caption ------------------------------------------------------------------------------------------
struct TskFrameCorners {
    TPoint LT, RT, LB, RB;
};
// 0: the object has its skin size; 1 top border, 2 bottom border, 3 left, 4 right.
int CaptionEdgeKind(TPoint objectSize, const TRect& skinRect, const TskFrameCorners& corners);
// The fixed ends of the caption's 3-part image (left and right, or top and bottom), never negative;
// both 0 for the kinds the image is simply stretched for.
TPoint CaptionHorizontalEnds(int kind, const TRect& skinRect, const TskFrameCorners& corners);
TPoint CaptionVerticalEnds(int kind, const TRect& skinRect, const TskFrameCorners& corners);
// The text area in object coordinates: the text rectangle stretched with the object, moved into the
// plate when the caption has one.
TRect CaptionTextArea(const TRect& textRect, int objectWidth, int skinWidth, const TRect& frameRect,
                      const TRect& frameTextRect);
// Frame f (from 1) of the caption's animation rectangle: stacked when it is higher than the skin
// rectangle, else side by side. count must be at least 1.
TRect CaptionAnimationFrame(const TRect& animateRect, const TRect& skinRect, int count, int frame);
struct TskCaptionAnimation {
    int frame = 0;     // 1..count play, 0 and count + 1 show the plain looks
    int elapsed = 25;  // ms since the last frame
};
// One 25 ms tick of the form's frame timer; true when the frame changed (repaint).
bool CaptionAnimationTick(TskCaptionAnimation& animation, int interval, int count, bool active);
// The frame a caption starts its animation from on an activation change.
int CaptionAnimationStartFrame(bool active, int count, bool inactiveAnimation);

// --- Frame main-menu items ----------------------------------------------------------------------------
// The item's rectangle: after the previous item (its Right, or the area's Left when that is 0), as
// wide as its skin ends plus its caption.
TRect MainMenuItemRect(int previousRight, const TRect& menuArea, const TRect& skinRect, const TRect& textRect,
                       int textWidth);

// --- Animation objects --------------------------------------------------------------------------------
// Frame k (from 1) of the strip in the active picture, frames of frameSize side by side from a.
TRect AnimationFrameRect(const TRect& a, TPoint frameSize, int frame);
struct TskFrameAnimation {
    int frame = 1;
    int elapsed = 25;
    bool active = false;   // the strip is playing
    bool forward = true;
};
// The frame SetFrame(n) settles on: forward past the last frame wraps to 1, backward before 1 to the last.
int AnimationSetFrame(int n, int count, bool forward);
// One 25 ms tick of the frame timer; true when the frame changed (repaint).
bool AnimationFrameTick(TskFrameAnimation& animation, int interval, int count, bool cycle);
