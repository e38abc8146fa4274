#pragma once
// The byte stream base: Read and Write move as much as they can; ReadBuffer and WriteBuffer insist on
// the whole count and raise EReadError / EWriteError otherwise.
#include "rtl/Object.h"

#include <cstdint>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };
// The older origin names.
constexpr TSeekOrigin soFromBeginning = soBeginning;
constexpr TSeekOrigin soFromCurrent = soCurrent;
constexpr TSeekOrigin soFromEnd = soEnd;

class TStream : public TObject {
public:
    // Bytes actually read or written.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // The new position; seeking before the start raises EStreamError.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual void SetSize(std::int64_t size) = 0;
    virtual std::int64_t Size();

    std::int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, soBeginning); }

    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    // Copies `count` bytes from the source's position; a count of 0 copies the whole source from its
    // start. Answers the bytes copied.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};
