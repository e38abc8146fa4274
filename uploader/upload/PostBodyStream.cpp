#include "uploader/upload/PostBodyStream.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <cstring>

TPostBodyCursor::TPostBodyCursor(std::shared_ptr<const TPostBody> body)
    : m_body(std::move(body)), m_reader(std::make_unique<TPostBodyReader>(*m_body))
{
}

std::int64_t TPostBodyCursor::Read(void* buffer, std::int64_t count)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_reader)
        throw EAbort(L"The request body was closed");
    auto* target = static_cast<char*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        if (m_pending.empty()) {
            m_pending = m_reader->Next();
            if (m_pending.empty())
                break;
        }
        const auto taken = static_cast<std::size_t>(std::min<std::int64_t>(count - done, m_pending.size()));
        std::memcpy(target + done, m_pending.data(), taken);
        m_pending.remove_prefix(taken);
        done += static_cast<std::int64_t>(taken);
    }
    m_position += done;
    return done;
}

void TPostBodyCursor::Rewind()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_reader)
        throw EAbort(L"The request body was closed");
    if (m_position == 0)
        return;
    m_pending = {};
    m_reader = std::make_unique<TPostBodyReader>(*m_body);
    m_position = 0;
}

void TPostBodyCursor::Close()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_pending = {};
    m_reader.reset();
}

std::int64_t TPostBodyCursor::Position() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_position;
}

std::int64_t TPostBodyStream::Write(const void*, std::int64_t)
{
    throw EStreamError(L"A request body cannot be written");
}

std::int64_t TPostBodyStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t position = m_cursor->Position();
    const std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position : Size();
    const std::int64_t target = base + offset;
    if (target == position)
        return position;
    if (target != 0)
        throw EStreamError(L"A request body is read from its start only");
    m_cursor->Rewind();
    return 0;
}

void TPostBodyStream::SetSize(std::int64_t)
{
    throw EStreamError(L"A request body cannot be resized");
}
