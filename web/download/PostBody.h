#pragma once
// The body of a POST request: the caller's bytes, held once (moved in, never copied). A large one
// is read by each request through a stream of its own, which urlmon reads piece by piece as it
// sends: in one global memory block it would be copied again by urlmon and by WinINet. A small one
// goes as such a block (see the download callback's bind information).
#include "rtl/Stream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TRequestBody {
public:
    explicit TRequestBody(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::string_view Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A read-only stream over a body that it keeps alive.
class TRequestBodyReader : public TStream {
public:
    explicit TRequestBodyReader(std::shared_ptr<const TRequestBody> body) : m_body(std::move(body)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;  // EStreamError
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;  // EStreamError
    std::int64_t Size() override { return static_cast<std::int64_t>(m_body->Bytes().size()); }

private:
    std::shared_ptr<const TRequestBody> m_body;
    std::int64_t m_position = 0;
};

// A request body that asks before each piece whether the request still wants it sent. urlmon
// reads the whole body in one go on the binding's thread, sending each piece before it reads the
// next; `keepSending` answering false (Cancel, the time limit, a failed request) ends the sending.
class TPacedBody : public TStream {
public:
    TPacedBody(std::unique_ptr<TStream> body, std::function<bool()> keepSending)
        : m_body(std::move(body)), m_keepSending(std::move(keepSending)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;  // EAbort once it should stop
    std::int64_t Write(const void* buffer, std::int64_t count) override { return m_body->Write(buffer, count); }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override { return m_body->Seek(offset, origin); }
    void SetSize(std::int64_t size) override { m_body->SetSize(size); }
    std::int64_t Size() override { return m_body->Size(); }

private:
    std::unique_ptr<TStream> m_body;
    std::function<bool()> m_keepSending;
};
