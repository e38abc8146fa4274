#pragma once
// Copies the screen into a private bitmap every 80 ms, independently of the graph's pace: the
// rectangle the capture pin asked for last, the mouse cursor and, when enabled, the recorded time.
// The pin copies the newest grab into each sample under the bitmap's canvas lock. A grab reads the screen
// into a bitmap of its own and takes the lock only to hand the finished picture over: a large area takes
// tens of milliseconds to read, and a pin waiting for the lock that long would get a picture newer than its
// sample's time.
#include "pipeline/capture/VCRDef.h"
#include "rtl/String.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/objects/Owned.h"
#include "toolkit/objects/Thread.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class TCaptureThread : public TThread {
public:
    static constexpr DWORD kGrabPeriod = 80;

    TCaptureThread();  // suspended: SetSize, then Start
    // Ends the body and waits for it, so that no grab outlives the pin that owns the thread.
    ~TCaptureThread() override;

    // Creates the black 15-bit bitmap on the first call; arms the body's loop.
    void SetSize(int width, int height);
    void SetCaptureRect(const RECT& rect);
    // While this window is minimised nothing is grabbed: the last picture is held.
    void SetTargetWindow(HWND window) { m_targetWindow = window; }
    RECT CaptureRect() const;
    void SetTimeStamp(const TTimeStampSettings& settings);
    TTimeStampSettings TimeStamp() const;
    // The body ends after its current pass; does not wait.
    void StopRunning();
    bool Running() const { return m_running; }

    // Shared with the pin: take GrabBitmap()->Canvas()->Lock() around every use.
    TBitmap* GrabBitmap() const { return m_grabBitmap.get(); }
    int BitmapWidth() const { return m_bitmapWidth; }
    int BitmapHeight() const { return m_bitmapHeight; }

    // One pass of the body; recordedTime is in 100-ns units. Takes the canvas lock itself.
    void GrabNow(LONGLONG recordedTime);

    // The grabs of a non-empty rectangle finished so far, when the newest one read the screen, and when
    // the next one will (the period after the newest one finished): the pin picks the grab nearest to its
    // sample's time. A large area takes a while to read, which puts the next grab off by as much.
    using TClock = std::chrono::steady_clock;
    // Where the grabs and the pin read the time a picture's age is taken from: the steady clock, or one a
    // test drives in step with the graph's clock it fakes.
    using TNow = TClock::time_point (*)();
    void SetClock(TNow now) { m_now = now ? now : &SteadyNow; }
    TClock::time_point Now() const { return m_now.load()(); }
    uint64_t GrabCount() const;
    TClock::time_point LastGrabTime() const;
    TClock::time_point NextGrabTime() const;
    // When the picture now in GrabBitmap() read the screen; read it under the bitmap's canvas lock, with the
    // copy of the picture, since the next grab replaces both.
    TClock::time_point GrabBitmapTime() const { return m_grabBitmapTime; }
    // Until a grab after the `count`-th has finished, at most `timeout`; false when none came.
    bool WaitForGrabAfter(uint64_t count, std::chrono::milliseconds timeout);

    // The current mouse cursor, or null.
    static HCURSOR GetCursorHandle();

protected:
    void Execute() override;

private:
    static TClock::time_point SteadyNow() { return TClock::now(); }
    // Into the read bitmap, with its canvas lock held; false when there was no rectangle to grab.
    bool Grab(LONGLONG recordedTime, TClock::time_point& readAt);
    void DrawCursor(HDC dc, POINT origin);
    void DrawTimeStamp(HDC dc, LONGLONG recordedTime);

    std::unique_ptr<TBitmap> m_grabBitmap;
    std::unique_ptr<TBitmap> m_readBitmap;  // the grab being made; its canvas lock serialises the grabs
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    std::atomic<bool> m_running{false};
    std::atomic<HWND> m_targetWindow{nullptr};
    TOwnedHandle m_wake;  // cuts the sleep short when the thread is told to stop
    // Written by the pin's threads while the grab reads them.
    mutable std::mutex m_settingsMutex;
    RECT m_captureRect = {};
    TTimeStampSettings m_timeStamp = {};
    mutable std::mutex m_grabsMutex;
    std::condition_variable m_grabbed;
    uint64_t m_grabCount = 0;
    TClock::time_point m_lastGrabTime;
    TClock::time_point m_lastGrabEnd;
    TClock::time_point m_grabBitmapTime;  // under m_grabBitmap's canvas lock
    std::atomic<TNow> m_now{&SteadyNow};
};

// "h:m:s" of a recorded time in milliseconds, without leading zeros; hours wrap at 24.
String FormatRecordedTime(LONGLONG milliseconds);
