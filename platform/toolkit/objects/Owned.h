#pragma once
// Move-only owners for Win32 handles, and scope guards for device-context state.
// Every handle the toolkit creates lives in one of these, so no path (an exception included)
// leaks a GDI object or closes one twice.
#include <windows.h>
#include <commctrl.h>

#include <cstddef>
#include <utility>

template <typename H, typename Traits>
class TOwned {
public:
    TOwned() noexcept = default;
    explicit TOwned(H handle) noexcept : m_handle(handle) {}
    TOwned(TOwned&& other) noexcept : m_handle(other.Release()) {}
    TOwned& operator=(TOwned&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    TOwned(const TOwned&) = delete;  // a copy would close twice
    TOwned& operator=(const TOwned&) = delete;
    ~TOwned() { Reset(); }

    H Get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Traits::Invalid(); }
    H Release() noexcept { return std::exchange(m_handle, Traits::Invalid()); }
    void Reset(H handle = Traits::Invalid()) noexcept
    {
        if (m_handle != Traits::Invalid() && m_handle != handle) {
            const DWORD lastError = ::GetLastError();  // the caller may still read it
            Traits::Close(m_handle);
            ::SetLastError(lastError);
        }
        m_handle = handle;
    }
    // For out-parameters: closes what is held first, so nothing leaks when the callee overwrites it.
    H* Put() noexcept
    {
        Reset();
        return &m_handle;
    }

private:
    H m_handle = Traits::Invalid();
};

struct TGdiTraits {
    static HGDIOBJ Invalid() noexcept { return nullptr; }
    static void Close(HGDIOBJ object) noexcept { ::DeleteObject(object); }
};
// A memory or printer DC made by CreateCompatibleDC/CreateDC; window DCs use TWindowDC below.
struct TCreatedDCTraits {
    static HDC Invalid() noexcept { return nullptr; }
    static void Close(HDC dc) noexcept { ::DeleteDC(dc); }
};
struct TIconTraits {
    static HICON Invalid() noexcept { return nullptr; }
    static void Close(HICON icon) noexcept { ::DestroyIcon(icon); }
};
struct TCursorTraits {
    static HCURSOR Invalid() noexcept { return nullptr; }
    static void Close(HCURSOR cursor) noexcept { ::DestroyCursor(cursor); }
};
struct TMenuTraits {
    static HMENU Invalid() noexcept { return nullptr; }
    static void Close(HMENU menu) noexcept { ::DestroyMenu(menu); }
};
struct TKeyTraits {
    static HKEY Invalid() noexcept { return nullptr; }
    static void Close(HKEY key) noexcept { ::RegCloseKey(key); }
};
// Kernel objects (events, threads, mutexes) report failure as null...
struct THandleTraits {
    static HANDLE Invalid() noexcept { return nullptr; }
    static void Close(HANDLE handle) noexcept { ::CloseHandle(handle); }
};
// ...but CreateFile and FindFirstFile report it as INVALID_HANDLE_VALUE.
struct TFileHandleTraits {
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) noexcept { ::CloseHandle(handle); }
};
struct TFindHandleTraits {
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) noexcept { ::FindClose(handle); }
};
struct TModuleTraits {
    static HMODULE Invalid() noexcept { return nullptr; }
    static void Close(HMODULE module) noexcept { ::FreeLibrary(module); }
};
struct TImageListTraits {
    static HIMAGELIST Invalid() noexcept { return nullptr; }
    static void Close(HIMAGELIST list) noexcept { ::ImageList_Destroy(list); }
};
struct TGlobalTraits {
    static HGLOBAL Invalid() noexcept { return nullptr; }
    static void Close(HGLOBAL memory) noexcept { ::GlobalFree(memory); }
};

// Each GDI kind gets its own owner type, so an HFONT owner cannot be handed an HBITMAP.
template <typename H>
struct TGdiObjectTraits {
    static H Invalid() noexcept { return nullptr; }
    static void Close(H object) noexcept { ::DeleteObject(object); }
};
using TOwnedGdiObject = TOwned<HGDIOBJ, TGdiTraits>;
using TOwnedFont = TOwned<HFONT, TGdiObjectTraits<HFONT>>;
using TOwnedPen = TOwned<HPEN, TGdiObjectTraits<HPEN>>;
using TOwnedBrush = TOwned<HBRUSH, TGdiObjectTraits<HBRUSH>>;
using TOwnedBitmap = TOwned<HBITMAP, TGdiObjectTraits<HBITMAP>>;
using TOwnedPalette = TOwned<HPALETTE, TGdiObjectTraits<HPALETTE>>;
using TOwnedRegion = TOwned<HRGN, TGdiObjectTraits<HRGN>>;
using TOwnedDC = TOwned<HDC, TCreatedDCTraits>;
using TOwnedIcon = TOwned<HICON, TIconTraits>;
using TOwnedCursor = TOwned<HCURSOR, TCursorTraits>;
using TOwnedMenu = TOwned<HMENU, TMenuTraits>;
using TOwnedKey = TOwned<HKEY, TKeyTraits>;
using TOwnedHandle = TOwned<HANDLE, THandleTraits>;
using TOwnedFileHandle = TOwned<HANDLE, TFileHandleTraits>;
using TOwnedFindHandle = TOwned<HANDLE, TFindHandleTraits>;
using TOwnedModule = TOwned<HMODULE, TModuleTraits>;
using TOwnedImageList = TOwned<HIMAGELIST, TImageListTraits>;
using TOwnedGlobal = TOwned<HGLOBAL, TGlobalTraits>;

// A DC of a window (or of the screen, for a null window) from GetDC/GetWindowDC: it goes back
// with ReleaseDC, which needs the window too, so it cannot share TOwned's single-handle shape.
class TWindowDC {
public:
    enum TArea { waClient, waWholeWindow };
    explicit TWindowDC(HWND window, TArea area = waClient) noexcept
        : m_window(window), m_dc(area == waClient ? ::GetDC(window) : ::GetWindowDC(window)) {}
    TWindowDC(TWindowDC&& other) noexcept
        : m_window(other.m_window), m_dc(std::exchange(other.m_dc, nullptr)) {}
    TWindowDC& operator=(TWindowDC&&) = delete;
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    ~TWindowDC()
    {
        if (m_dc)
            ::ReleaseDC(m_window, m_dc);
    }

    HDC Get() const noexcept { return m_dc; }
    explicit operator bool() const noexcept { return m_dc != nullptr; }

private:
    HWND m_window;
    HDC m_dc;
};

// Selects an object into a DC for a scope and puts the previous one back: a DC must never be
// deleted, or its object freed, while our object is still selected into it.
class TSelectObject {
public:
    TSelectObject(HDC dc, HGDIOBJ object) noexcept
        : m_dc(dc), m_previous(object ? ::SelectObject(dc, object) : nullptr) {}
    TSelectObject(TSelectObject&& other) noexcept
        : m_dc(other.m_dc), m_previous(std::exchange(other.m_previous, nullptr)) {}
    TSelectObject& operator=(TSelectObject&&) = delete;
    TSelectObject(const TSelectObject&) = delete;
    TSelectObject& operator=(const TSelectObject&) = delete;
    ~TSelectObject()
    {
        if (m_previous && m_previous != HGDI_ERROR)
            ::SelectObject(m_dc, m_previous);
    }

    HGDIOBJ Previous() const noexcept { return m_previous; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Selects a palette for a scope (SelectObject does not take palettes).
class TSelectPalette {
public:
    TSelectPalette(HDC dc, HPALETTE palette, bool background = false) noexcept
        : m_dc(dc), m_previous(palette ? ::SelectPalette(dc, palette, background) : nullptr) {}
    TSelectPalette(const TSelectPalette&) = delete;
    TSelectPalette& operator=(const TSelectPalette&) = delete;
    ~TSelectPalette()
    {
        if (m_previous)
            ::SelectPalette(m_dc, m_previous, TRUE);
    }

private:
    HDC m_dc;
    HPALETTE m_previous;
};

// SaveDC/RestoreDC for a scope: clip region, mapping, origins and selections come back as they were.
class TSaveDC {
public:
    explicit TSaveDC(HDC dc) noexcept : m_dc(dc), m_saved(::SaveDC(dc)) {}
    TSaveDC(const TSaveDC&) = delete;
    TSaveDC& operator=(const TSaveDC&) = delete;
    ~TSaveDC()
    {
        if (m_saved)
            ::RestoreDC(m_dc, m_saved);
    }

private:
    HDC m_dc;
    int m_saved;
};
