#pragma once
// Opens a filter's property pages, or one of its capture or compression driver dialogs.
#include <windows.h>
#include <strmif.h>

enum TFilterDialogKind {
    fdkPropertyPages = 0,  // the only kind the program's dialogs use
    fdkCaptureDisplay = 1,
    fdkCaptureFormat = 2,
    fdkCaptureSource = 3,
    fdkCompressConfig = 4,
    fdkCompressAbout = 5,
};

// S_FALSE when nothing was done (no filter, an unknown kind); else the first failure or the dialog's result.
HRESULT ShowFilterPropertyPage(HWND parent, IBaseFilter* filter, int kind);
