#pragma once
// Lets the user choose a screen region on a frozen picture of the screen.
#include <windows.h>

// True with the chosen rectangle (screen coordinates, normalised) when the user accepted;
// false with `rect` unchanged when the user cancelled.
bool PickRegion(RECT& rect);
