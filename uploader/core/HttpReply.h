#pragma once
// An HTTP/1.x reply read as its bytes come off a connection: the status line, the header lines and
// the body, whose end is stated by Content-Length, by chunked coding or by the connection's end.
// Interim replies (1xx) are skipped. A reply that breaks the protocol, or whose head or body passes
// its cap, ends in Failed with a reason; nothing a server sends makes it read past what it was
// given. Portable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class THttpReply {
public:
    explicit THttpReply(std::size_t maxBody, std::size_t maxHead = 64 * 1024);

    // More bytes of the connection. Bytes after the reply's end are ignored.
    void Feed(std::string_view bytes);
    // The connection has ended: a body that runs to the end is complete now; anything else that
    // has not ended is broken.
    void FeedEnd();

    bool Complete() const { return m_state == TState::Done; }
    bool Failed() const { return m_state == TState::Failed; }
    // True once the status line of the final reply has come.
    bool HasStatus() const { return m_status != 0; }

    int Status() const { return m_status; }
    const std::string& Reason() const { return m_reason; }
    // The status line and header lines of the final reply, CR LF each.
    const std::string& Head() const { return m_head; }
    // The first value of a header, compared without letter case; empty when absent.
    std::string Header(std::string_view name) const;
    const std::string& Body() const { return m_body; }
    // The length the head announced; 0 when it announced none.
    std::uint64_t AnnouncedLength() const { return m_length; }
    const std::string& Error() const { return m_error; }

private:
    enum class TState { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Done, Failed };
    enum class TFraming { Length, Chunked, UntilClose };

    void Fail(std::string reason);
    bool TakeLine(std::string_view& bytes, std::string& line);
    void HeadLine(const std::string& line);
    void EndOfHead();
    void AppendBody(std::string_view bytes);

    std::size_t m_maxBody;
    std::size_t m_maxHead;
    TState m_state = TState::Head;
    TFraming m_framing = TFraming::UntilClose;
    std::string m_pending;  // a line not yet ended
    std::string m_head;
    std::string m_body;
    std::string m_reason;
    std::string m_error;
    int m_status = 0;
    bool m_statusLineRead = false;
    std::uint64_t m_length = 0;
    std::uint64_t m_left = 0;  // of the body or of the current chunk
};
