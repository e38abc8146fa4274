#include "web/PostBody.h"

#include "rtl/Exceptions.h"
#include "rtl/FileStream.h"

#include <cstring>

TPostBody::TPostBody(std::string_view bytes)
{
    Allocate(bytes.size());
    if (!bytes.empty())
        std::memcpy(m_block, bytes.data(), bytes.size());
}

TPostBody::~TPostBody()
{
    if (m_block)
        ::GlobalFree(m_block);
}

std::shared_ptr<TPostBody> TPostBody::FromFile(const String& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    std::shared_ptr<TPostBody> body(new TPostBody());
    body->Allocate(static_cast<std::size_t>(file.Size()));
    file.ReadBuffer(body->m_block, static_cast<std::int64_t>(body->m_size));
    return body;
}

void TPostBody::Allocate(std::size_t size)
{
    // GPTR: fixed and zero-filled; one spare byte so an empty body still has a block.
    m_block = ::GlobalAlloc(GPTR, size + 1);
    if (!m_block)
        throw EOutOfMemory(L"Not enough memory for the request body");
    m_size = size;
}

std::string_view TPostBody::Bytes() const
{
    return std::string_view(static_cast<const char*>(m_block), m_size);
}
