#pragma once
// The capture source's one output pin: offers the screen in five RGB formats of a fixed frame size,
// and fills each sample with the grab thread's newest picture of the captured rectangle. Timed samples
// keep the graph clock's time: a slot that passed while the pin could not fill it is dropped, and
// IAMDroppedFrames counts it.
#include "pipeline/capture/CaptureThread.h"
#include "pipeline/capture/FrameSlots.h"
#include "pipeline/framework/MFCritSec.h"
#include "pipeline/framework/MFSourceStream.h"
#include "pipeline/capture/VCRDef.h"

#include <windows.h>

#include <atomic>
#include <memory>

class TMFSource;

class TVCRPin : public TMFSourceStream, public TMFImplements<TVCRPin, IAMDroppedFrames> {
public:
    enum TCaptureMode { cmNone = 0, cmWindow = 1, cmFixedRect = 2 };
    static constexpr LONGLONG kFrameLength = 1000000;  // 100 ms: ten frames a second
    static constexpr ULONG kFormatSize = 1128;         // a VIDEOINFO with room for masks or a palette

    TVCRPin(HRESULT* result, TMFSource* filter, int width, int height);
    // Stops the grab thread and waits for it.
    ~TVCRPin() override;

    // The control interface's operations, forwarded by the filter.
    void SetCaptureWindow(HWND window, int subWidth, int subHeight, POINT anchorPoint, int anchorType);
    void SetCaptureRect(const RECT& rect);
    void SetFrameRate(int index);
    void CaptureDesktop();
    void SetNotifyWindow(HWND window) { m_notifyWindow = window; }
    void SetTimeStamp(const TTimeStampSettings& settings) { m_grabThread->SetTimeStamp(settings); }
    void SetFixedTiming(bool on) { m_fixedTiming = on; }
    // The stream time of the user's stop, known before the streaming thread sees the stop request (it may
    // be held up delivering for a while): no picture goes in a slot after the one the stop falls in.
    void EndAt(REFERENCE_TIME stop) { m_endAt = stop; }

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    // Quality messages from downstream are refused.
    HRESULT STDMETHODCALLTYPE Notify(IBaseFilter* sender, Quality quality) override;
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT SetMediaType(const AM_MEDIA_TYPE* type) override;
    HRESULT GetMediaType(int position, AM_MEDIA_TYPE* type) override;
    using TMFSourceStream::GetMediaType;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;

    // IAMDroppedFrames: the slots of the running stream that got no picture, and those that did.
    HRESULT STDMETHODCALLTYPE GetNumDropped(long* dropped) override;
    HRESULT STDMETHODCALLTYPE GetNumNotDropped(long* notDropped) override;
    HRESULT STDMETHODCALLTYPE GetDroppedInfo(long size, long* frames, long* copied) override;
    HRESULT STDMETHODCALLTYPE GetAverageFrameSize(long* averageSize) override;

    // The pin ended its stream itself, on a stop request or because the recorded window went: the engine
    // window knows, so the graph's abort that follows is no news for it.
    bool EndedItsStream() const { return m_endedItsStream; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    LONGLONG FrameLength() const { return m_frameLength; }
    TCaptureMode CaptureMode() const { return m_captureMode; }
    TCaptureThread* GrabThread() const { return m_grabThread.get(); }

private:
    // The rectangle of this sample, or false when the recorded window has gone.
    bool SampleRect(RECT& rect) const;
    // Ends the stream and asks the notify window to stop the recording.
    HRESULT EndForGoneWindow();
    // Copies the grab into `buffer`, at most `bufferSize` bytes of whole rows; `grabTime` is when that
    // picture read the screen.
    long CopyFrame(BYTE* buffer, long bufferSize, TCaptureThread::TClock::time_point& grabTime);
    // Until the stream time reaches `start`, so that a sample shows the screen of its own slot and not of
    // the slot before it; returns at once for the first sample (which completes the pause), when the graph
    // stops, or when a request to the streaming thread is waiting.
    void WaitForSlot(REFERENCE_TIME start);
    // The stream time at which the grab of `grabTime` read the screen, or `otherwise` while the graph
    // does not run (the stream has no time yet).
    REFERENCE_TIME StreamTimeOfGrabOr(TCaptureThread::TClock::time_point grabTime, REFERENCE_TIME otherwise);
    // Makes the newest grab one of the rectangle at all (the first sample would otherwise show the black
    // bitmap); when the sample's slot is due, the one nearest to now: the next grab when it comes sooner
    // than the newest is old. Untimed samples go as fast as they are taken.
    void TakeGrabNearNow(bool slotDue);
    // `rows` rows of the grab in the format of `info`; the rows copied, 0 when the copy failed.
    int CopyGrab(BYTE* buffer, BITMAPINFO* info, UINT rows, TCaptureThread::TClock::time_point& grabTime);
    int CopyGrabRgb332(BYTE* buffer, long rowBytes, UINT rows, TCaptureThread::TClock::time_point& grabTime);

    int m_width;
    int m_height;
    LONGLONG m_frameLength = kFrameLength;
    TCaptureMode m_captureMode = cmNone;
    RECT m_fixedRect = {};
    HWND m_captureWindow = nullptr;
    int m_subWidth = 0;
    int m_subHeight = 0;
    POINT m_anchorPoint = {};
    int m_anchorType = -1;
    HWND m_notifyWindow = nullptr;
    TMFCritSec m_pinLock;
    TFrameSlots m_slots{kFrameLength};  // under m_pinLock
    bool m_prerolled = false;  // the sample that completes the pause has gone; streaming thread only
    bool m_stopSlotTaken = false;  // the picture of the stop's slot has gone; under m_pinLock
    bool m_onStreamingThread = false;  // filling for the streaming thread, which runs only while the filter is active
    std::atomic<bool> m_fixedTiming{false};
    std::atomic<REFERENCE_TIME> m_endAt;
    std::atomic<bool> m_endedItsStream{false};
    std::unique_ptr<TCaptureThread> m_grabThread;
};
