#pragma once
// The skinned menus' notices, shared by the skinned form and the menu engine above it. Sent (never
// posted), both parameters 0.
#include <windows.h>

constexpr UINT WM_SKINMENU_CLOSED = 1228;   // the cascade closed
constexpr UINT WM_SKINMENU_COMMAND = 1229;  // a chosen command has run
