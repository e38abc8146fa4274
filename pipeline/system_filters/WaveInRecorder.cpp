#include "pipeline/system_filters/WaveInRecorder.h"

#include <algorithm>
#include <cstring>

namespace {

// Ten seconds of sound: on a busy machine the streaming thread may not come back for its next chunk
// within a second, its deliveries wait downstream behind the pictures' encoding, and a device without a
// free buffer drops what it records. At the stop the reader delivers what the ring still holds.
constexpr size_t kBufferCount = 100;

}  // namespace

TWaveInRecorder::TWaveInRecorder(const WAVEFORMATEX& format, DWORD chunkBytes)
    : m_buffers(kBufferCount, std::vector<uint8_t>(chunkBytes)), m_headers(kBufferCount)
{
    m_filled = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!m_filled)
        return;
    HWAVEIN device = nullptr;
    if (::waveInOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_filled), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR)
        return;
    m_device = device;
    for (size_t i = 0; i < kBufferCount; ++i) {
        WAVEHDR& header = m_headers[i];
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(m_buffers[i].data());
        header.dwBufferLength = chunkBytes;
        if (::waveInPrepareHeader(m_device, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
            ::waveInAddBuffer(m_device, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
            ::waveInReset(m_device);
            ::waveInClose(m_device);
            m_device = nullptr;
            return;
        }
    }
}

void TWaveInRecorder::Start()
{
    if (!m_device || m_started)
        return;
    m_started = true;
    if (::waveInStart(m_device) != MMSYSERR_NOERROR) {
        ::waveInReset(m_device);
        ::waveInClose(m_device);
        m_device = nullptr;
    }
}

TWaveInRecorder::~TWaveInRecorder()
{
    if (m_device) {
        ::waveInReset(m_device);  // hands back every buffer before they are unprepared and freed
        for (WAVEHDR& header : m_headers)
            if (header.dwFlags & WHDR_PREPARED)
                ::waveInUnprepareHeader(m_device, &header, sizeof(WAVEHDR));
        ::waveInClose(m_device);
    }
    if (m_filled)
        ::CloseHandle(m_filled);
}

size_t TWaveInRecorder::Read(uint8_t* to, size_t size, DWORD timeout)
{
    if (!m_device)
        return 0;
    WAVEHDR& header = m_headers[m_next];
    if (!(header.dwFlags & WHDR_DONE) && (::WaitForSingleObject(m_filled, timeout) != WAIT_OBJECT_0 ||
                                          !(header.dwFlags & WHDR_DONE)))
        return 0;
    const size_t count = std::min<size_t>(size, header.dwBytesRecorded);
    std::memcpy(to, header.lpData, count);
    m_bytesRead += DWORD(header.dwBytesRecorded);
    header.dwFlags &= ~WHDR_DONE;
    header.dwBytesRecorded = 0;
    ::waveInAddBuffer(m_device, &header, sizeof(WAVEHDR));
    m_next = (m_next + 1) % m_headers.size();
    return count;
}

uint64_t TWaveInRecorder::RecordedSinceRead() const
{
    const size_t waiting = BytesWaiting();
    MMTIME position{};
    position.wType = TIME_BYTES;
    if (!m_device || ::waveInGetPosition(m_device, &position, sizeof(position)) != MMSYSERR_NOERROR ||
        position.wType != TIME_BYTES)
        return waiting;
    const DWORD since = position.u.cb - m_bytesRead;
    // A position that does not cover the filled buffers, or runs past every buffer, is not to be trusted.
    size_t ring = 0;
    for (const auto& buffer : m_buffers)
        ring += buffer.size();
    return since >= waiting && since <= ring ? since : waiting;
}

size_t TWaveInRecorder::BytesWaiting() const
{
    size_t bytes = 0;
    for (size_t i = 0; i < m_headers.size(); ++i) {
        const WAVEHDR& header = m_headers[(m_next + i) % m_headers.size()];
        if (!(header.dwFlags & WHDR_DONE))
            break;
        bytes += header.dwBytesRecorded;
    }
    return bytes;
}

bool TWaveInRecorder::Full() const
{
    for (const WAVEHDR& header : m_headers)
        if (!(header.dwFlags & WHDR_DONE))
            return false;
    return m_device != nullptr;
}
