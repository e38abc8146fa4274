#pragma once
// The private message by which a container (a skinned form, panel or control) tells its children
// that the picture under them changed; both parameters 0.
#include <windows.h>

constexpr UINT WM_SKINBKGND_CHANGED = WM_USER + 260;
