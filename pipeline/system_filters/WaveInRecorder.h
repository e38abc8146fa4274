#pragma once
// The default sound input through waveIn: a ring of buffers that the device fills and the reader
// hands back. Opening may fail (no sound device, as on a build machine); IsOpen says so. The device is
// opened (what takes long) at once and records from Start on.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

// What the capture pin reads its sound from, chunk by chunk.
class ISoundInput {
public:
    virtual ~ISoundInput() = default;
    virtual bool IsOpen() const = 0;
    // The device records from now on; once.
    virtual void Start() = 0;
    // The next filled chunk, copied into `to` (at most `size` bytes); 0 when none came within `timeout`.
    virtual size_t Read(uint8_t* to, size_t size, DWORD timeout) = 0;
    // Bytes the device has recorded after the chunk read last, the one it is filling included.
    virtual uint64_t RecordedSinceRead() const = 0;
    // The device has nowhere to put its sound, and drops it.
    virtual bool Full() const = 0;
};

class TWaveInRecorder : public ISoundInput {
public:
    TWaveInRecorder(const WAVEFORMATEX& format, DWORD chunkBytes);
    ~TWaveInRecorder() override;
    TWaveInRecorder(const TWaveInRecorder&) = delete;
    TWaveInRecorder& operator=(const TWaveInRecorder&) = delete;

    bool IsOpen() const override { return m_device != nullptr; }
    void Start() override;
    size_t Read(uint8_t* to, size_t size, DWORD timeout) override;
    // From the device's position, which counts the buffer it is filling too; else the filled buffers the
    // reader has not taken.
    uint64_t RecordedSinceRead() const override;
    // Every buffer is filled and waits for the reader.
    bool Full() const override;

private:
    HWAVEIN m_device = nullptr;
    HANDLE m_filled = nullptr;  // set by the device whenever a buffer is done
    std::vector<std::vector<uint8_t>> m_buffers;
    std::vector<WAVEHDR> m_headers;
    size_t m_next = 0;
    DWORD m_bytesRead = 0;  // modulo 2^32, as the device's position counts
    bool m_started = false;

    size_t BytesWaiting() const;
};
