#include "pipeline/capture/VCRPin.h"

#include <amvideo.h>
#include <uuids.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <vector>

#include "pipeline/framework/DibUtils.h"
#include "pipeline/framework/MFMediaType.h"
#include "pipeline/framework/MFSource.h"
#include "pipeline/capture/RecordingHost.h"
#include "pipeline/capture/Rgb332.h"
#include "toolkit/graphics/Canvas.h"

namespace {

constexpr REFERENCE_TIME kNoEnd = std::numeric_limits<REFERENCE_TIME>::max();

// Header and masks or palette, as GetDIBits wants them; never the connection's own block, which
// GetDIBits would write a palette into.
struct TFrameBitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

struct TOfferedFormat {
    DWORD compression;
    WORD bitCount;
    DWORD masks[3];
};

constexpr TOfferedFormat kOfferedFormats[] = {
    {BI_RGB, 32, {}},
    {BI_RGB, 24, {}},
    {BI_BITFIELDS, 16, {0xF800, 0x07E0, 0x001F}},
    {BI_BITFIELDS, 16, {0x7C00, 0x03E0, 0x001F}},
    {BI_RGB, 8, {}},
};

bool IsOfferedSubtype(const GUID& subtype)
{
    return subtype == MEDIASUBTYPE_RGB8 || subtype == MEDIASUBTYPE_RGB565 || subtype == MEDIASUBTYPE_RGB555 ||
           subtype == MEDIASUBTYPE_RGB24 || subtype == MEDIASUBTYPE_RGB32;
}

// The VIDEOINFOHEADER of a type whatever its format type says, when the block is large enough.
const VIDEOINFOHEADER* FormatHeader(const AM_MEDIA_TYPE* type)
{
    if (!type->pbFormat || type->cbFormat < sizeof(VIDEOINFOHEADER))
        return nullptr;
    return reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
}

}  // namespace

TVCRPin::TVCRPin(HRESULT* result, TMFSource* filter, int width, int height)
    : TMFSourceStream(L"Push Source VCR Pin", result, filter, L"Out"),
      m_width(width),
      m_height(height),
      m_endAt(kNoEnd),
      m_grabThread(std::make_unique<TCaptureThread>())
{
    if (result)
        *result = S_OK;
    m_grabThread->SetSize(width, height);
    m_grabThread->Start();
}

TVCRPin::~TVCRPin()
{
    m_grabThread.reset();
}

void TVCRPin::SetCaptureWindow(HWND window, int subWidth, int subHeight, POINT anchorPoint, int anchorType)
{
    m_captureWindow = window;
    m_captureMode = cmWindow;
    m_grabThread->SetTargetWindow(window);
    m_subWidth = subWidth;
    m_subHeight = subHeight;
    m_anchorPoint = anchorPoint;
    m_anchorType = anchorType;
}

void TVCRPin::SetCaptureRect(const RECT& rect)
{
    m_fixedRect = rect;
    m_captureMode = cmFixedRect;
}

void TVCRPin::SetFrameRate(int /*index*/)
{
    // Ten frames a second whatever the choice: the renderer's pacing and the encoders expect it.
    m_frameLength = kFrameLength;
}

void TVCRPin::CaptureDesktop()
{
    SetCaptureRect(DesktopRect());
}

HRESULT STDMETHODCALLTYPE TVCRPin::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IAMDroppedFrames)
        return GetInterface(static_cast<IAMDroppedFrames*>(this), object);
    return TMFSourceStream::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE TVCRPin::Notify(IBaseFilter* /*sender*/, Quality /*quality*/)
{
    return E_FAIL;
}

HRESULT TVCRPin::CheckMediaType(const AM_MEDIA_TYPE* type)
{
    if (!type || type->majortype != MEDIATYPE_Video || !type->bFixedSizeSamples)
        return E_INVALIDARG;
    if (type->subtype == GUID_NULL || !IsOfferedSubtype(type->subtype))
        return E_INVALIDARG;
    const VIDEOINFOHEADER* format = FormatHeader(type);
    if (!format)
        return E_INVALIDARG;
    const BITMAPINFOHEADER& header = format->bmiHeader;
    // Top-down images are refused: the grab is copied bottom-up.
    if (header.biWidth != m_width || header.biHeight != m_height || header.biHeight < 0)
        return E_INVALIDARG;
    // The header is what the frames are copied by: its bit count, compression and masks must be the
    // ones the subtype names.
    const size_t available = type->cbFormat - offsetof(VIDEOINFOHEADER, bmiHeader);
    if (header.biPlanes != 1 || GetBitmapSubtype(header, available) != type->subtype)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT TVCRPin::SetMediaType(const AM_MEDIA_TYPE* type)
{
    TMFAutoLock lock(SourceFilter()->StateLock());
    const HRESULT hr = TMFSourceStream::SetMediaType(type);
    if (FAILED(hr))
        return hr;
    const VIDEOINFOHEADER* format = FormatHeader(CurrentMediaType());
    if (!format)
        return E_UNEXPECTED;
    switch (format->bmiHeader.biBitCount) {
    case 8:
    case 16:
    case 24:
    case 32:
        return hr;
    default:
        return E_INVALIDARG;
    }
}

HRESULT TVCRPin::GetMediaType(int position, AM_MEDIA_TYPE* type)
{
    TMFAutoLock lock(SourceFilter()->StateLock());
    if (!type)
        return E_POINTER;
    if (position < 0)
        return E_INVALIDARG;
    if (position >= static_cast<int>(std::size(kOfferedFormats)))
        return VFW_S_NO_MORE_ITEMS;

    FreeMediaType(*type);
    auto* info = static_cast<VIDEOINFO*>(::CoTaskMemAlloc(kFormatSize));
    if (!info)
        return E_OUTOFMEMORY;
    std::memset(info, 0, kFormatSize);
    const TOfferedFormat& offered = kOfferedFormats[position];
    // The frame period, not 0: a file writer takes its frame rate from here, and an AVI of rate 0 plays
    // at whatever speed the player guesses.
    info->AvgTimePerFrame = m_frameLength;
    BITMAPINFOHEADER& header = info->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_width;
    header.biHeight = m_height;
    header.biPlanes = 1;
    header.biBitCount = offered.bitCount;
    header.biCompression = offered.compression;
    if (offered.compression == BI_BITFIELDS)
        std::memcpy(info->dwBitMasks, offered.masks, sizeof offered.masks);
    if (offered.bitCount == 8) {
        header.biClrUsed = 256;
        const auto& palette = Rgb332Palette();
        for (size_t i = 0; i < palette.size(); ++i)
            info->bmiColors[i] = {palette[i].Blue, palette[i].Green, palette[i].Red, 0};
    }
    header.biSizeImage = DibSize(header);

    type->majortype = MEDIATYPE_Video;
    type->subtype = GetBitmapSubtype(header, kFormatSize - offsetof(VIDEOINFO, bmiHeader));
    type->formattype = FORMAT_VideoInfo;
    type->bTemporalCompression = FALSE;
    type->bFixedSizeSamples = TRUE;
    type->lSampleSize = header.biSizeImage;
    type->cbFormat = kFormatSize;
    type->pbFormat = reinterpret_cast<BYTE*>(info);
    return S_OK;
}

HRESULT TVCRPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties)
{
    if (!allocator || !properties)
        return E_POINTER;
    TMFAutoLock lock(SourceFilter()->StateLock());
    const VIDEOINFOHEADER* format = FormatHeader(CurrentMediaType());
    if (!format)
        return E_UNEXPECTED;
    properties->cBuffers = 1;
    // From the frame size, never the type's own image size: a proposed type may give any number there.
    properties->cbBuffer = static_cast<long>(DibSize(format->bmiHeader));
    ALLOCATOR_PROPERTIES actual = {};
    const HRESULT hr = allocator->SetProperties(properties, &actual);
    if (FAILED(hr))
        return hr;
    return actual.cbBuffer < properties->cbBuffer ? E_FAIL : S_OK;
}

HRESULT TVCRPin::OnThreadCreate()
{
    // Each run of the streaming thread starts at stream time 0; so do the fixed time stamps.
    TMFAutoLock lock(m_pinLock);
    m_slots = TFrameSlots(m_frameLength);
    m_prerolled = false;
    m_stopSlotTaken = false;
    m_endedItsStream = false;
    m_endAt = kNoEnd;
    m_onStreamingThread = true;
    return S_OK;
}

HRESULT TVCRPin::OnThreadDestroy()
{
    m_onStreamingThread = false;
    return TMFSourceStream::OnThreadDestroy();
}

bool TVCRPin::SampleRect(RECT& rect) const
{
    if (m_captureMode == cmFixedRect) {
        rect = m_fixedRect;
    } else if (m_captureWindow && ::IsWindow(m_captureWindow)) {
        ::GetWindowRect(m_captureWindow, &rect);
    } else {
        return false;
    }
    rect = VideoSubRect(AlignSize8(rect), m_subWidth, m_subHeight, m_anchorPoint, m_anchorType);
    return true;
}

HRESULT TVCRPin::FillBuffer(IMediaSample* sample)
{
    if (!sample)
        return E_POINTER;
    IRecordingHost* host = RecordingHost();
    if (host && host->StopRequested()) {
        // The time up to the stop is the recording's too: one more picture takes the slot of the stop, so
        // that the slots the writer could not fill before it keep their time in the file. None when the
        // pictures have reached that slot already.
        bool lastPicture = false;
        {
            TMFAutoLock lock(m_pinLock);
            lastPicture = m_fixedTiming && m_slots.Taken() > 0 && !m_stopSlotTaken && m_slots.NextStart() < m_endAt;
            m_stopSlotTaken = true;
        }
        if (!lastPicture) {
            m_endedItsStream = true;
            return E_POINTER;
        }
    }
    RECT rect;
    if (!SampleRect(rect))
        return EndForGoneWindow();

    m_grabThread->SetCaptureRect(rect);
    const bool timed = m_fixedTiming;
    REFERENCE_TIME due = 0;
    bool first = false;
    {
        TMFAutoLock lock(m_pinLock);
        due = m_slots.NextStart();
        first = m_slots.Taken() == 0;
    }
    // The graph pauses before it runs, and its renderer completes the pause only with a sample: the first
    // one goes at once, as a preroll sample that shows the screen while the graph starts. The recording's
    // first picture is taken when the graph runs, so that the second does not jump ahead of it. The
    // streaming thread starts inside the filter's pause, before the filter has set its state: stopped then
    // means pausing, and a picture taken for the stream's would wait for a run that never came.
    const FILTER_STATE state = Filter()->State();
    const bool pausing = state == State_Paused || (m_onStreamingThread && state == State_Stopped);
    const bool preroll = timed && first && !m_prerolled && pausing;
    if (timed && !preroll) {
        WaitForSlot(due);
        // The window may have closed while the slot came: what shows where it was is not its picture.
        if (m_captureMode != cmFixedRect && !::IsWindow(m_captureWindow))
            return EndForGoneWindow();
        // The user stopped while this slot was awaited, before it began: the picture would lie wholly
        // after the stop (the slot of the stop has its picture already), and the picture track would run
        // on past the sound by up to two slots.
        if (!first && due >= m_endAt.load()) {
            m_endedItsStream = true;
            return E_POINTER;
        }
    }
    TakeGrabNearNow(timed);

    BYTE* buffer = nullptr;
    const HRESULT hr = sample->GetPointer(&buffer);
    if (FAILED(hr))
        return hr;
    TCaptureThread::TClock::time_point grabTime;
    long length = 0;
    {
        TMFAutoLock lock(m_pinLock);
        length = CopyFrame(buffer, sample->GetSize(), grabTime);
    }
    // Asked of the graph outside the pin's lock, as the slot's wait does. A picture grabbed after the stop
    // (its thread was held up delivering the one before) stands in the stop's slot: the recording ends there.
    const REFERENCE_TIME grabbedAt =
        timed && !preroll ? std::min(StreamTimeOfGrabOr(grabTime, due), m_endAt.load() - 1) : due;

    TMFAutoLock lock(m_pinLock);

    if (preroll) {
        m_prerolled = true;
        REFERENCE_TIME start = due;
        REFERENCE_TIME end = due + m_frameLength;
        sample->SetTime(&start, &end);
        sample->SetPreroll(TRUE);
    } else if (timed) {
        // The picture goes in the slot nearest to when it was grabbed: when grabbing, filling or delivering
        // ran late, the slots missed are dropped rather than every later picture put late. Its time is when
        // it read the screen: a grab thread held up by the machine's load hands over pictures a few tenths
        // of a second old, which stamped at the time of their copy would show the screen late against the
        // sound.
        const TFrameSlots::TSlot slot = m_slots.Take(grabbedAt, m_endAt.load());
        REFERENCE_TIME start = slot.Start;
        REFERENCE_TIME end = slot.Stop;
        sample->SetTime(&start, &end);
        sample->SetPreroll(FALSE);
    } else {
        sample->SetTime(nullptr, nullptr);
    }
    // Every uncompressed frame stands on its own: the AVI index needs them as key frames.
    sample->SetSyncPoint(TRUE);
    sample->SetActualDataLength(length);
    return S_OK;
}

HRESULT TVCRPin::EndForGoneWindow()
{
    // The recorded window has gone (or none was given): the stream ends with this answer, so the notice
    // goes out once. Without a window to tell, ending the stream is all we can do.
    m_endedItsStream = true;
    ::PostMessageW(m_notifyWindow, WM_STOP_RECORDING, 0, 0);
    return E_POINTER;
}

REFERENCE_TIME TVCRPin::StreamTimeOfGrabOr(TCaptureThread::TClock::time_point grabTime, REFERENCE_TIME otherwise)
{
    using TUnits = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    REFERENCE_TIME now = 0;
    if (Filter()->State() != State_Running || FAILED(Filter()->StreamTime(now)))
        return otherwise;
    const auto age = std::chrono::duration_cast<TUnits>(m_grabThread->Now() - grabTime);
    return GrabbedAtStreamTime(now, age.count());
}

HRESULT STDMETHODCALLTYPE TVCRPin::GetNumDropped(long* dropped)
{
    if (!dropped)
        return E_POINTER;
    TMFAutoLock lock(m_pinLock);
    *dropped = long(m_slots.Dropped());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVCRPin::GetNumNotDropped(long* notDropped)
{
    if (!notDropped)
        return E_POINTER;
    TMFAutoLock lock(m_pinLock);
    *notDropped = long(m_slots.Taken());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVCRPin::GetDroppedInfo(long /*size*/, long* /*frames*/, long* /*copied*/)
{
    return E_NOTIMPL;  // the count is kept, not which frames
}

HRESULT STDMETHODCALLTYPE TVCRPin::GetAverageFrameSize(long* averageSize)
{
    if (!averageSize)
        return E_POINTER;
    TMFAutoLock lock(SourceFilter()->StateLock());
    const VIDEOINFOHEADER* format = FormatHeader(CurrentMediaType());
    *averageSize = format ? long(DibSize(format->bmiHeader)) : 0;
    return S_OK;
}

void TVCRPin::WaitForSlot(REFERENCE_TIME start)
{
    constexpr REFERENCE_TIME kSlice = 10 * 10000;  // 10 ms: a stop is seen soon
    while (!CheckRequest(nullptr)) {
        const FILTER_STATE state = Filter()->State();
        if (state == State_Stopped)
            return;
        REFERENCE_TIME now = 0;
        REFERENCE_TIME wait = kSlice;
        if (state == State_Running) {
            if (FAILED(Filter()->StreamTime(now)))
                return;  // no clock: nothing to wait for
            if (now >= start)
                return;
            wait = std::min(kSlice, start - now);
        }
        ::Sleep(DWORD((wait + 9999) / 10000));
    }
}

void TVCRPin::TakeGrabNearNow(bool slotDue)
{
    using namespace std::chrono;
    const uint64_t grabs = m_grabThread->GrabCount();
    if (grabs == 0) {
        // The grab thread learns the rectangle only now. This is the recording's first picture, so its
        // time stamp reads 0 without asking the graph, which may be busy starting.
        m_grabThread->GrabNow(0);
        return;
    }
    // The newest grab, or the next one when that will be nearer to now.
    const auto now = m_grabThread->Now();
    const auto age = now - m_grabThread->LastGrabTime();
    const auto next = m_grabThread->NextGrabTime();
    if (slotDue && next - now < age) {
        const auto due = duration_cast<milliseconds>(std::max(next - now, TCaptureThread::TClock::duration::zero()));
        m_grabThread->WaitForGrabAfter(grabs, due + milliseconds(TCaptureThread::kGrabPeriod));
    }
}

long TVCRPin::CopyFrame(BYTE* buffer, long bufferSize, TCaptureThread::TClock::time_point& grabTime)
{
    const AM_MEDIA_TYPE* type = CurrentMediaType();
    const VIDEOINFOHEADER* format = FormatHeader(type);
    if (!format || bufferSize <= 0)
        return 0;
    TFrameBitmapInfo info = {};
    const size_t available = type->cbFormat - offsetof(VIDEOINFOHEADER, bmiHeader);
    std::memcpy(&info, &format->bmiHeader, std::min(available, sizeof info));
    info.header.biSize = sizeof(BITMAPINFOHEADER);

    // Whole rows only, as many as the sample holds.
    const long rowBytes = static_cast<long>(DibWidthBytes(info.header));
    const long imageSize = static_cast<long>(DibSize(info.header));
    if (rowBytes <= 0)
        return 0;
    const UINT rows = static_cast<UINT>(std::min<long>(m_height, bufferSize / rowBytes));

    const int copied = info.header.biBitCount == 8
                           ? CopyGrabRgb332(buffer, rowBytes, rows, grabTime)
                           : CopyGrab(buffer, reinterpret_cast<BITMAPINFO*>(&info), rows, grabTime);
    // A failed copy leaves the buffer as it was: the sample carries no frame then.
    return std::min<long>(imageSize, std::max(copied, 0) * rowBytes);
}

int TVCRPin::CopyGrab(BYTE* buffer, BITMAPINFO* info, UINT rows, TCaptureThread::TClock::time_point& grabTime)
{
    TBitmap* grab = m_grabThread->GrabBitmap();
    TWindowDC screen(nullptr);
    grab->Canvas()->Lock();
    const int copied = ::GetDIBits(screen.Get(), grab->Handle(), 0, rows, buffer, info, DIB_RGB_COLORS);
    grabTime = m_grabThread->GrabBitmapTime();
    grab->Canvas()->Unlock();
    return copied;
}

int TVCRPin::CopyGrabRgb332(BYTE* buffer, long rowBytes, UINT rows, TCaptureThread::TClock::time_point& grabTime)
{
    // GDI would pick 8-bit colours from a palette of its own choosing; the frame's palette is the
    // media type's, so the grab is taken in true colour and reduced to that palette here.
    TFrameBitmapInfo info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = m_width;
    info.header.biHeight = m_height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 32;
    info.header.biCompression = BI_RGB;
    std::vector<BYTE> pixels(static_cast<size_t>(m_width) * 4 * rows);
    const int copied = CopyGrab(pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), rows, grabTime);
    if (copied > 0)
        ReduceRowsToRgb332(pixels.data(), static_cast<size_t>(m_width) * 4, buffer, static_cast<size_t>(rowBytes),
                           static_cast<size_t>(m_width), static_cast<size_t>(copied));
    return copied;
}
