#include "pipeline/capture/CaptureThread.h"

#include "pipeline/capture/GrabArea.h"
#include "pipeline/capture/RecordingHost.h"
#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Every monitor's box; monitors left of or above the primary one give it negative coordinates.
TGrabRect VirtualScreen()
{
    const long left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const long top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

class TCanvasLock {
public:
    explicit TCanvasLock(TCanvas& canvas) : m_canvas(canvas) { m_canvas.Lock(); }
    ~TCanvasLock() { m_canvas.Unlock(); }
    TCanvasLock(const TCanvasLock&) = delete;
    TCanvasLock& operator=(const TCanvasLock&) = delete;

private:
    TCanvas& m_canvas;
};

std::unique_ptr<TBitmap> NewGrabBitmap(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf15bit);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clBlack);
    bitmap->SetSize(width, height);
    // HALFTONE wants the brush origin set after it; the stretch keeps its colours smooth.
    ::SetStretchBltMode(canvas->Handle(), HALFTONE);
    ::SetBrushOrgEx(canvas->Handle(), 0, 0, nullptr);
    return bitmap;
}

}  // namespace

TCaptureThread::TCaptureThread() : m_wake(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

TCaptureThread::~TCaptureThread()
{
    StopRunning();
    if (Started() && !Finished())
        WaitFor();
}

void TCaptureThread::SetSize(int width, int height)
{
    if (!m_grabBitmap) {
        m_grabBitmap = NewGrabBitmap(width, height);
        m_readBitmap = NewGrabBitmap(width, height);
        m_bitmapWidth = width;
        m_bitmapHeight = height;
    }
    m_running = true;
}

void TCaptureThread::SetCaptureRect(const RECT& rect)
{
    std::lock_guard lock(m_settingsMutex);
    m_captureRect = rect;
}

RECT TCaptureThread::CaptureRect() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_captureRect;
}

void TCaptureThread::SetTimeStamp(const TTimeStampSettings& settings)
{
    std::lock_guard lock(m_settingsMutex);
    m_timeStamp = settings;
}

TTimeStampSettings TCaptureThread::TimeStamp() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_timeStamp;
}

void TCaptureThread::StopRunning()
{
    m_running = false;
    ::SetEvent(m_wake.Get());
}

HCURSOR TCaptureThread::GetCursorHandle()
{
    CURSORINFO info = {};
    info.cbSize = sizeof info;  // the 64-bit record is larger than the 32-bit one
    if (!::GetCursorInfo(&info))
        return nullptr;
    return info.hCursor;
}

void TCaptureThread::Execute()
{
    while (m_running) {
        if (m_grabBitmap) {
            // The time is asked of the graph before the canvas lock is taken: while the graph stops
            // it waits for the streaming thread, which may be waiting for this lock.
            LONGLONG recordedTime = 0;
            if (TimeStamp().DisplayTimeStamp) {
                if (IRecordingHost* host = RecordingHost())
                    recordedTime = host->GetRecordedTime();
            }
            GrabNow(recordedTime);
        }
        ::WaitForSingleObject(m_wake.Get(), kGrabPeriod);
    }
}

void TCaptureThread::GrabNow(LONGLONG recordedTime)
{
    if (!m_grabBitmap)
        return;
    TClock::time_point readAt;
    {
        const TCanvasLock reading(*m_readBitmap->Canvas());
        if (!Grab(recordedTime, readAt))
            return;
        // A window closing is hidden, then destroyed: a grab made meanwhile shows what lay behind it, and
        // the last picture is to be the window's own.
        if (const HWND target = m_targetWindow; target && !::IsWindowVisible(target))
            return;
        const TCanvasLock shared(*m_grabBitmap->Canvas());
        ::BitBlt(m_grabBitmap->Canvas()->Handle(), 0, 0, m_bitmapWidth, m_bitmapHeight,
                 m_readBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
        // GDI batches this thread's drawing: it must reach the bitmap before the pin may read it.
        ::GdiFlush();
        m_grabBitmapTime = readAt;
    }
    {
        std::lock_guard lock(m_grabsMutex);
        ++m_grabCount;
        m_lastGrabTime = readAt;
        m_lastGrabEnd = Now();
    }
    m_grabbed.notify_all();
}

uint64_t TCaptureThread::GrabCount() const
{
    std::lock_guard lock(m_grabsMutex);
    return m_grabCount;
}

TCaptureThread::TClock::time_point TCaptureThread::LastGrabTime() const
{
    std::lock_guard lock(m_grabsMutex);
    return m_lastGrabTime;
}

TCaptureThread::TClock::time_point TCaptureThread::NextGrabTime() const
{
    std::lock_guard lock(m_grabsMutex);
    return m_lastGrabEnd + std::chrono::milliseconds(kGrabPeriod);
}

bool TCaptureThread::WaitForGrabAfter(uint64_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_grabsMutex);
    return m_grabbed.wait_for(lock, timeout, [&] { return m_grabCount > count; });
}

bool TCaptureThread::Grab(LONGLONG recordedTime, TClock::time_point& readAt)
{
    if (const HWND target = m_targetWindow; target && (::IsIconic(target) || !::IsWindowVisible(target)))
        return false;  // where the window was now shows somebody else's things
    const RECT rect = CaptureRect();
    if (::IsRectEmpty(&rect))
        return false;
    const std::optional<TGrabPoint> start =
        GrabOrigin({rect.left, rect.top, rect.right, rect.bottom}, VirtualScreen());
    if (!start)
        return false;  // nothing of the screen to grab: the last picture is held
    TWindowDC screen(::GetDesktopWindow());
    const POINT origin = {start->X, start->Y};
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC dc = m_readBitmap->Canvas()->Handle();
    readAt = Now();
    if (width > m_bitmapWidth && height > m_bitmapHeight)
        ::StretchBlt(dc, 0, 0, m_bitmapWidth, m_bitmapHeight, screen.Get(), origin.x, origin.y, width, height,
                     SRCCOPY);
    else
        ::BitBlt(dc, 0, 0, width, height, screen.Get(), origin.x, origin.y, SRCCOPY);
    DrawCursor(dc, origin);
    DrawTimeStamp(dc, recordedTime);
    return true;
}

void TCaptureThread::DrawCursor(HDC dc, POINT origin)
{
    // One query for the cursor and where it is: each asks the display server under Wine, and at small
    // sizes a second one cost as much as a tenth of the screen read.
    CURSORINFO cursorInfo = {};
    cursorInfo.cbSize = sizeof cursorInfo;
    if (!::GetCursorInfo(&cursorInfo) || !cursorInfo.hCursor)
        return;
    const HCURSOR cursor = cursorInfo.hCursor;
    const POINT position = cursorInfo.ptScreenPos;
    ICONINFO info = {};
    if (!::GetIconInfo(cursor, &info))
        return;
    const TOwnedBitmap mask(info.hbmMask);
    const TOwnedBitmap color(info.hbmColor);
    ::DrawIconEx(dc, position.x - origin.x - static_cast<int>(info.xHotspot),
                 position.y - origin.y - static_cast<int>(info.yHotspot), cursor, 0, 0, 0, nullptr,
                 DI_NORMAL | DI_COMPAT);
}

void TCaptureThread::DrawTimeStamp(HDC dc, LONGLONG recordedTime)
{
    const TTimeStampSettings settings = TimeStamp();
    if (!settings.DisplayTimeStamp)
        return;
    const String text = FormatRecordedTime(recordedTime / 10000);
    const int length = static_cast<int>(text.size());
    if (settings.DisplayTimeStampBG) {
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, settings.TimeStampBGColor);
    } else {
        ::SetBkMode(dc, TRANSPARENT);
    }
    if (settings.EnableTimeStampShadow) {
        ::SetTextColor(dc, settings.TimeStampShadowColor);
        ::TextOutW(dc, 1, 1, text.c_str(), length);
        ::SetBkMode(dc, TRANSPARENT);
    }
    ::SetTextColor(dc, settings.TimeStampColor);
    ::TextOutW(dc, 0, 0, text.c_str(), length);
}

String FormatRecordedTime(LONGLONG milliseconds)
{
    const LONGLONG seconds = std::max<LONGLONG>(milliseconds, 0) / 1000;
    wchar_t text[32];
    std::swprintf(text, 32, L"%d:%d:%d", static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    return text;
}
