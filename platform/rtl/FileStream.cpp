#include "rtl/FileStream.h"

#include "rtl/Exceptions.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

namespace {

String SystemReason(int error)
{
    return Utf8ToString(std::generic_category().message(error));
}

std::FILE* OpenFile(const String& fileName, const wchar_t* mode, unsigned share)
{
#ifdef _WIN32
    // No sharing unless asked for, as CreateFile does with a share mode of 0.
    int shareFlag = _SH_DENYRW;
    switch (share) {
    case fmShareDenyWrite: shareFlag = _SH_DENYWR; break;
    case fmShareDenyRead: shareFlag = _SH_DENYRD; break;
    case fmShareDenyNone: shareFlag = _SH_DENYNO; break;
    default: break;
    }
    return _wfsopen(fileName.c_str(), mode, shareFlag);
#else
    (void)share;  // POSIX has no share modes
    return std::fopen(StringToUtf8(fileName).c_str(), StringToUtf8(mode).c_str());
#endif
}

int SeekFile(std::FILE* file, std::int64_t offset, int whence)
{
#ifdef _WIN32
    return _fseeki64(file, offset, whence);
#else
    return fseeko(file, static_cast<off_t>(offset), whence);
#endif
}

std::int64_t TellFile(std::FILE* file)
{
#ifdef _WIN32
    return _ftelli64(file);
#else
    return static_cast<std::int64_t>(ftello(file));
#endif
}

}  // namespace

TFileStream::TFileStream(const String& fileName, unsigned mode) : m_fileName(fileName)
{
    const unsigned share = mode & 0xF0;
    if ((mode & fmCreate) == fmCreate) {
        m_file = OpenFile(fileName, L"w+b", share);
        if (!m_file)
            throw EFCreateError(L"Cannot create file \"" + fileName + L"\". " + SystemReason(errno));
        return;
    }
    const wchar_t* openMode = (mode & 3) == fmOpenRead ? L"rb" : L"r+b";
    m_file = OpenFile(fileName, openMode, share);
    if (!m_file)
        throw EFOpenError(L"Cannot open file \"" + fileName + L"\". " + SystemReason(errno));
}

TFileStream::~TFileStream()
{
    if (m_file)
        std::fclose(m_file);
}

void TFileStream::Switch(TLastOperation next)
{
    // C streams need a positioning call between reading and writing.
    if (m_last != TLastOperation::None && m_last != next)
        SeekFile(m_file, 0, SEEK_CUR);
    m_last = next;
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    Switch(TLastOperation::Read);
    const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(count), m_file);
    std::clearerr(m_file);
    return static_cast<std::int64_t>(got);
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    Switch(TLastOperation::Write);
    const std::size_t put = std::fwrite(buffer, 1, static_cast<std::size_t>(count), m_file);
    std::clearerr(m_file);
    return static_cast<std::int64_t>(put);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    if (SeekFile(m_file, offset, whence) != 0)
        throw EStreamError(L"Invalid stream position");
    m_last = TLastOperation::None;
    return TellFile(m_file);
}

void TFileStream::SetSize(std::int64_t size)
{
    std::fflush(m_file);
#ifdef _WIN32
    const bool ok = _chsize_s(_fileno(m_file), size) == 0;
#else
    const bool ok = ftruncate(fileno(m_file), static_cast<off_t>(size)) == 0;
#endif
    if (!ok)
        throw EStreamError(L"Cannot set the size of \"" + m_fileName + L"\". " + SystemReason(errno));
    if (Position() > size)
        Seek(0, soEnd);
}
