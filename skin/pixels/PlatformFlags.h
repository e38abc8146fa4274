#pragma once
// The process-wide platform flags of the skinning library: which optional user32 entry points the
// system has (looked up by name, so that the library runs where they are missing), whether
// msimg32.dll is loaded, whether the processor has MMX and the system is of the NT family.
// They are set once, on first use at program start, and msimg32 is released at program end.
#include "skin/pixels/VersionTests.h"

#include <windows.h>

#include <functional>

using TMonitorFromWindowProc = HMONITOR(WINAPI*)(HWND, DWORD);
using TGetMonitorInfoAProc = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
using TSetLayeredWindowAttributesProc = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
using TUpdateLayeredWindowProc = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

struct TskPlatformFlags {
    TMonitorFromWindowProc MonitorFromWindow = nullptr;
    TGetMonitorInfoAProc GetMonitorInfoA = nullptr;
    TSetLayeredWindowAttributesProc SetLayeredWindowAttributes = nullptr;
    TUpdateLayeredWindowProc UpdateLayeredWindow = nullptr;
    HMODULE Msimg32 = nullptr;
    bool Msimg32Loaded = false;
    bool MMX = false;
    bool NT = false;
};

// What the flags are decided from; tests hand in their own to force every branch.
struct TskPlatformProbe {
    std::function<FARPROC(const char* name)> LookupUser32;  // GetProcAddress on user32
    std::function<HMODULE()> LoadMsimg32;
    TOSVersion Version;
    bool MMX = false;
    bool NT = true;
};
TskPlatformProbe SystemPlatformProbe();

// The flags of the process, decided from the system on first use.
const TskPlatformFlags& PlatformFlags();
// Decides the flags again from probe (releasing a msimg32 loaded before); for tests.
void ResetPlatformFlags(const TskPlatformProbe& probe);

// GetVersion's major and minor number.
void GetOSVersion(int& major, int& minor);
bool IsWindowsVistaOrLater();
bool IsWindowsXPOrLater();
bool IsWindows2000OrLater();

// SetLayeredWindowAttributes(window, 0, alpha, LWA_ALPHA) where the system has it.
void SetLayeredAlpha(HWND window, BYTE alpha);
bool IsMMXSupported();
// Our pixel kernels use no MMX registers, so there is no MMX state to clear.
void ClearMMXState();
bool Msimg32Available();
