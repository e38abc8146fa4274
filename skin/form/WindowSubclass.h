#pragma once
// Takes over the window procedure of a window that belongs to no control of ours (the MDI client
// window of an MDI form) for the life of the object: every message meets the handler first, and
// what the handler leaves goes on to the procedure that was there before. The window's own procedure
// comes back when the object goes, or when the window is destroyed first.
#include <windows.h>

#include <functional>

class TskWindowSubclass {
public:
    // True: the handler took the message and set its result.
    using THandler = std::function<bool(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result)>;

    TskWindowSubclass(HWND window, THandler handler);
    ~TskWindowSubclass();
    TskWindowSubclass(const TskWindowSubclass&) = delete;
    TskWindowSubclass& operator=(const TskWindowSubclass&) = delete;

    // The window while it is subclassed; nullptr once it was destroyed.
    HWND Handle() const { return m_window; }
    LRESULT CallSaved(UINT message, WPARAM wparam, LPARAM lparam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void Release();

    HWND m_window;
    WNDPROC m_saved = nullptr;
    THandler m_handler;
};
