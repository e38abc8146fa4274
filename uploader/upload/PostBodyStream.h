#pragma once
// A request body of pieces (TPostBody) as a read-only stream, for a sender that reads streams: the
// files are read as the stream is read, in the reader's large blocks, never held whole. Seeking goes
// back to the start (a repeated request) or stays where it is; the body must outlive the stream.
#include "rtl/Stream.h"
#include "uploader/core/PostBody.h"

#include <memory>
#include <string_view>

class TPostBodyStream : public TStream {
public:
    // Opens every file of the body now (EFOpenError when one vanished or changed size).
    explicit TPostBodyStream(std::shared_ptr<const TPostBody> body);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;  // EStreamError
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;   // EStreamError elsewhere
    void SetSize(std::int64_t size) override;                              // EStreamError
    std::int64_t Size() override { return static_cast<std::int64_t>(m_body->Size()); }

private:
    std::shared_ptr<const TPostBody> m_body;
    std::unique_ptr<TPostBodyReader> m_reader;
    std::string_view m_pending;  // read from the reader, not yet handed out
    std::int64_t m_position = 0;
};
