#pragma once
// A stream over a file named by wide text (any Unicode name works on Windows).
#include "rtl/Stream.h"
#include "rtl/String.h"

#include <cstdio>

// Access (low bits) combined with sharing; fmCreate makes a new, empty file opened for read and write.
enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

class TFileStream : public TStream {
public:
    // Raises EFCreateError or EFOpenError with the file name and the system's reason.
    TFileStream(const String& fileName, unsigned mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    const String& FileName() const { return m_fileName; }

private:
    enum class TLastOperation { None, Read, Write };
    void Switch(TLastOperation next);

    String m_fileName;
    std::FILE* m_file = nullptr;
    TLastOperation m_last = TLastOperation::None;
};
