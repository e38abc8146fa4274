#include "web/download/PostBody.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <cstring>

std::int64_t TRequestBodyReader::Read(void* buffer, std::int64_t count)
{
    const std::string_view bytes = m_body->Bytes();
    const std::int64_t available = std::max<std::int64_t>(0, Size() - m_position);
    const std::int64_t taken = std::clamp<std::int64_t>(count, 0, available);
    if (taken > 0)
        std::memcpy(buffer, bytes.data() + m_position, static_cast<std::size_t>(taken));
    m_position += taken;
    return taken;
}

std::int64_t TRequestBodyReader::Write(const void*, std::int64_t)
{
    throw EStreamError(L"A request body cannot be written");
}

std::int64_t TRequestBodyReader::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? m_position : Size();
    m_position = std::max<std::int64_t>(0, base + offset);
    return m_position;
}

void TRequestBodyReader::SetSize(std::int64_t)
{
    throw EStreamError(L"A request body cannot be resized");
}

std::int64_t TPacedBody::Read(void* buffer, std::int64_t count)
{
    if (!m_keepSending())
        throw EAbort(L"The request stopped sending its body");
    return m_body->Read(buffer, count);
}
