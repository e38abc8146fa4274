#pragma once
// The painting routines the skinned controls share: a caption beside an image or glyph, text cut
// to fit with "...", wide text on every system, the plain symbols drawn where a skin has no picture
// (arrows, check and radio marks, the dotted focus frame, the default caption-button glyphs),
// copying the screen, and painting what lies under a control for transparent looks.
// Each draws on the caller's canvas and changes only the canvas properties it names.
#include "rtl/String.h"
#include "skin/pixels/TextLayout.h"
#include "toolkit/graphics/Color.h"

#include <windows.h>

class TBitmap;
class TCanvas;
class TControl;
class TCustomImageList;

void DrawImageAndText(TCanvas* Canvas, RECT R, int Margin, int Spacing, TskButtonLayout Layout, const String& Caption,
                      int ImageIndex, TCustomImageList* ImageList, bool Down, bool Enabled, bool ShowColorBar,
                      TColor ColorBarValue);
// Frame GlyphNum (from 1) of a strip of NumGlyphs equally wide frames.
void DrawGlyphAndText(TCanvas* Canvas, RECT R, int Margin, int Spacing, TskButtonLayout Layout, const String& Caption,
                      TBitmap* Glyph, int NumGlyphs, int GlyphNum, bool Down, bool ShowColorBar, TColor ColorBarValue);

void FitTextToWidth(TCanvas* Canvas, String& S, int Width);
void FitWideTextToWidth(TCanvas* Canvas, String& S, int Width);
// DrawTextW on the NT family, else the text in the ANSI code page through DrawTextA.
int DrawWideText(TCanvas* Canvas, const String& S, RECT& R, UINT Format);
int WideTextWidth(TCanvas* Canvas, const String& S);
int WideTextHeight(TCanvas* Canvas, const String& S);
// One line, left aligned, vertically centred; nothing for an empty text.
void DrawVCenterText(TCanvas* Canvas, const String& S, RECT R);
// List and combo-box items: clipped to R, 2 pixels (plus Offset) from its left, vertically centred.
void DrawItemText(TCanvas* Canvas, const String& S, RECT R);
void DrawItemTextOffset(TCanvas* Canvas, const String& S, RECT R, int Offset);

// Code 1 left, 2 right, 3 up, 4 down: a solid triangle of rows 1, 3, 5 and 7 pixels centred in R.
void DrawArrowImage(TCanvas* Canvas, RECT R, TColor Color, int Code);
void DrawTrackArrowImage(TCanvas* Canvas, RECT R, TColor Color);
void DrawCheckImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawRadioImage(TCanvas* Canvas, int X, int Y, TColor Color);
// A dotted frame in the font colour on R's outermost pixels.
void DrawSkinFocusRect(TCanvas* Canvas, RECT R);

void DrawCloseImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawMinimizeImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawMaximizeImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawRestoreImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawSysMenuImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawRollUpImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawRollDownImage(TCanvas* Canvas, int X, int Y, TColor Color);
void DrawTrayImage(TCanvas* Canvas, int X, int Y, TColor Color);

// Frame Index (from 1) of a glyph strip of Count frames, its bottom-left colour transparent.
void DrawGlyph(TCanvas* Canvas, int X, int Y, TBitmap* Glyph, int Count, int Index);
// The screen at (X, Y) in B's size.
void GetScreenImage(int X, int Y, TBitmap* B);
// Paints into Canvas what lies under Control: its parent's background and picture, then the
// non-windowed siblings before it that overlap it.
void DrawParentImage(TControl* Control, TCanvas* Canvas);
void DrawParentImageOffset(TControl* Control, RECT R, TCanvas* Canvas);
