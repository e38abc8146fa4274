#include "rtl/MemoryStream.h"

#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    const std::int64_t available = Size() - m_position;
    if (count <= 0 || available <= 0)
        return 0;
    const std::int64_t n = std::min(count, available);
    std::memcpy(buffer, m_data.data() + m_position, static_cast<std::size_t>(n));
    m_position += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    if (count > std::numeric_limits<std::int64_t>::max() - m_position)
        throw EOutOfMemory(L"Out of memory while expanding memory stream");
    const std::int64_t end = m_position + count;
    if (end > Size())
        SetSize(end);
    std::memcpy(m_data.data() + m_position, buffer, static_cast<std::size_t>(count));
    m_position = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? m_position : Size();
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset))
        throw EStreamError(L"Invalid stream position");
    m_position = base + offset;
    return m_position;
}

void TMemoryStream::SetSize(std::int64_t size)
{
    if (size < 0)
        throw EStreamError(L"Invalid stream size");
    try {
        m_data.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {
        throw EOutOfMemory(L"Out of memory while expanding memory stream");
    }
    m_position = std::min(m_position, size);
}

void TMemoryStream::Clear()
{
    m_data.clear();
    m_position = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    const std::int64_t size = source.Size();
    SetSize(size);
    if (size)
        source.ReadBuffer(m_data.data(), size);
    m_position = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& dest)
{
    dest.WriteBuffer(m_data.data(), Size());
}

void TMemoryStream::SaveToFile(const String& fileName)
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}
