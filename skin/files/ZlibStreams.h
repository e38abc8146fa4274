#pragma once
// Streams that deflate into, or inflate from, another stream through one 4096-byte buffer (a
// memory stream is inflated from where it lies): the compressed form of stored skins. zlib does
// the work; these classes keep the outer stream's position and turn zlib's failures into exceptions.
#include "rtl/Exceptions.h"
#include "rtl/Stream.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <limits>

class TMemoryStream;

class EZlibError : public Exception { public: using Exception::Exception; };
class ECompressionError : public EZlibError { public: using EZlibError::EZlibError; };
class EDecompressionError : public EZlibError { public: using EZlibError::EZlibError; };

// The outer stream is linked, not owned. Between calls the caller may move it: each call first sets
// it back to where this object last left it.
class TCustomZlibStream : public TStream {
public:
    TCustomZlibStream(const TCustomZlibStream&) = delete;
    TCustomZlibStream& operator=(const TCustomZlibStream&) = delete;

protected:
    explicit TCustomZlibStream(TStream& outer);
    void RestoreOuterPosition();
    void RememberOuterPosition() { m_outerPosition = m_outer.Position(); }

    static constexpr std::size_t kBufferSize = 4096;
    TStream& m_outer;
    std::int64_t m_outerPosition;
    z_stream m_zstream{};
    std::array<Bytef, kBufferSize> m_buffer{};
};

// zlib levels 0, 1, the library's default and 9. Scoped: the colour names clNone and clDefault
// are taken.
enum class TCompressionLevel { None, Fastest, Default, Max };

// Write-only. Finish ends the zlib stream; the destructor finishes a stream nobody finished, but can
// report no failure then, so writers that care call Finish.
class TCompressionStream : public TCustomZlibStream {
public:
    TCompressionStream(TCompressionLevel level, TStream& outer);
    ~TCompressionStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Only Seek(0, soCurrent), which answers the bytes taken in so far.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
    void Finish();

private:
    void FlushBuffer();

    std::int64_t m_taken = 0;
    bool m_finished = false;
};

// Read-only. The stream ends with the zlib stream: bytes after its end are never read, and input
// that runs out before the end raises EDecompressionError instead of passing for a shorter stream.
class TDecompressionStream : public TCustomZlibStream {
public:
    explicit TDecompressionStream(TStream& outer);
    ~TDecompressionStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Seek(0, soBeginning) starts again from position 0 of the outer stream; forward seeks read and
    // discard; anything else raises. Answers the bytes delivered so far.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

private:
    void SkipForward(std::int64_t count);
    // The next input: the outer stream's bytes from its position, lent when it is a memory stream,
    // else read into the buffer. Raises when there are none.
    void TakeInput();
    void ReturnLentInput();

    // Where lent input starts; nullptr when the input is in the buffer.
    const Bytef* m_lentInput = nullptr;
    std::int64_t m_delivered = 0;
    bool m_ended = false;
};

// The whole source, from its start, deflated at level 9 into dest as one zlib stream.
void CompressStream(TStream& source, TStream& dest);
// The zlib stream at the start of source inflated into dest (appended at dest's position). More
// than limit bytes of output raise EDecompressionError: a few kilobytes can inflate to gigabytes.
void DecompressStream(TMemoryStream& dest, TStream& source,
                      std::int64_t limit = std::numeric_limits<std::int64_t>::max());
