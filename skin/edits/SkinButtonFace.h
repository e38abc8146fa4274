#pragma once
// A button description's face drawn at any size: the edit button of a stretched edit frame and the
// up-down buttons that do not take the skin's size use the "editbutton" or "resizebutton" entry so.
#include "rtl/String.h"

#include <windows.h>

#include <initializer_list>

class TCanvas;
class TskDataSkinButtonControl;
class TskSkinData;

// The first of the names that is a button description with a picture in the skin; nullptr for none.
TskDataSkinButtonControl* FindButtonEntry(TskSkinData* skinData, std::initializer_list<const wchar_t*> names);

// The entry's face for the state (pressed and hot, hot, normal; empty state rectangles fall back to the
// next) built at the rectangle's size, drawn at its top-left.
void DrawButtonEntryFace(TCanvas* canvas, TskSkinData* skinData, TskDataSkinButtonControl* entry, const RECT& rect,
                         bool hot, bool pressed);
