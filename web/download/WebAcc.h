#pragma once
// Lazy access to system libraries that may be missing: each is loaded on first use (without the
// system's "file not found" box) and freed when the process ends.
#include <windows.h>

HWND HtmlHelp(HWND window, const wchar_t* file, UINT command, DWORD_PTR data);  // 0 without hhctrl.ocx
HRESULT SetInternetFeature(int feature, DWORD flags, bool enable);                // E_NOTIMPL when missing
HRESULT IsInternetFeatureEnabled(int feature, DWORD flags);
HMODULE ShellDocResources();  // "SHDOCLC.DLL", null when it cannot be had
