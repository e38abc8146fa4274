#pragma once
// The system's common controls (tab, tree and list views) need their classes registered once per
// process before the first window of them is made.
#include <windows.h>

void InitCommonControlClasses(DWORD classes);
