#pragma once
// The running Windows version and edition (named by ClassifyWindows).
#include "uploader/core/WinVersionKinds.h"

// Leaves `type` untouched when the system answers no version at all.
void GetWindowsType(TWindowsTypeEx& type);
bool IsVista64Edition();
// A 32-bit process on 64-bit Windows; false where the system cannot tell.
bool IsWow64();
