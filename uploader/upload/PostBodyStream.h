#pragma once
// A request body of pieces (TPostBody) as a read-only stream, for a sender that reads streams: the
// files are read as the stream is read, in the reader's large blocks, never held whole. Seeking goes
// back to the start (a repeated request) or stays where it is.
//
// The sender may hold the stream past the request (a platform thread given up on after a Cancel), so
// the reading state is a cursor that the request's owner shares and closes when the request ends:
// the files are let go at once, and a late read raises EAbort.
#include "rtl/Stream.h"
#include "uploader/core/PostBody.h"

#include <memory>
#include <mutex>
#include <string_view>

class TPostBodyCursor {
public:
    // Opens every file of the body now (EFOpenError when one vanished or changed size).
    explicit TPostBodyCursor(std::shared_ptr<const TPostBody> body);

    std::int64_t Read(void* buffer, std::int64_t count);  // EAbort once closed
    void Rewind();                                         // EAbort once closed
    // Lets go of the files; from any thread.
    void Close();

    std::int64_t Position() const;
    std::int64_t Size() const { return static_cast<std::int64_t>(m_body->Size()); }

private:
    mutable std::mutex m_lock;
    std::shared_ptr<const TPostBody> m_body;
    std::unique_ptr<TPostBodyReader> m_reader;  // null once closed
    std::string_view m_pending;                 // read from the reader, not yet handed out
    std::int64_t m_position = 0;
};

class TPostBodyStream : public TStream {
public:
    explicit TPostBodyStream(std::shared_ptr<TPostBodyCursor> cursor) : m_cursor(std::move(cursor)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override { return m_cursor->Read(buffer, count); }
    std::int64_t Write(const void* buffer, std::int64_t count) override;  // EStreamError
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;   // EStreamError elsewhere
    void SetSize(std::int64_t size) override;                              // EStreamError
    std::int64_t Size() override { return m_cursor->Size(); }

private:
    std::shared_ptr<TPostBodyCursor> m_cursor;
};
