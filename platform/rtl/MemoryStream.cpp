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
    if (m_position > Size())
        SetSize(m_position);  // the gap reads as zeros
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const std::int64_t overwritten = std::min(count, Size() - m_position);
    if (overwritten > 0)
        std::memcpy(m_data.data() + m_position, bytes, static_cast<std::size_t>(overwritten));
    try {
        // Appended, not resized and then copied over: the new bytes are written once.
        m_data.insert(m_data.end(), bytes + overwritten, bytes + count);
    } catch (const std::exception&) {
        throw EOutOfMemory(L"Out of memory while expanding memory stream");
    }
    m_position += count;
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

void TMemoryStream::SetCapacity(std::int64_t capacity)
{
    try {
        m_data.reserve(static_cast<std::size_t>(std::max<std::int64_t>(capacity, 0)));
    } catch (const std::exception&) {
        throw EOutOfMemory(L"Out of memory while expanding memory stream");
    }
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
