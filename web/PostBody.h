#pragma once
// The body of a POST request: the caller's bytes, held once (moved in, never copied) and read by
// each request through a stream of its own, which urlmon reads piece by piece as it sends. A
// request body in one global memory block would be copied again by urlmon and by WinINet.
#include "rtl/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TPostBody {
public:
    explicit TPostBody(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::string_view Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A read-only stream over a body that it keeps alive.
class TPostBodyReader : public TStream {
public:
    explicit TPostBodyReader(std::shared_ptr<const TPostBody> body) : m_body(std::move(body)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;  // EStreamError
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;  // EStreamError
    std::int64_t Size() override { return static_cast<std::int64_t>(m_body->Bytes().size()); }

private:
    std::shared_ptr<const TPostBody> m_body;
    std::int64_t m_position = 0;
};
