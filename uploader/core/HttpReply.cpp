#include "uploader/core/HttpReply.h"

#include "uploader/core/HttpText.h"

#include <algorithm>
#include <cctype>

namespace {

// A chunk-size or trailer line longer than this is no HTTP.
constexpr std::size_t kMaxChunkLine = 4096;


bool ParseDecimal(std::string_view text, std::uint64_t& value)
{
    if (text.empty() || text.size() > 18)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

bool ParseHex(std::string_view text, std::uint64_t& value)
{
    if (text.empty() || text.size() > 15)
        return false;
    value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return true;
}

}  // namespace

THttpReply::THttpReply(std::size_t maxBody, std::size_t maxHead) : m_maxBody(maxBody), m_maxHead(maxHead) {}

void THttpReply::Fail(std::string reason)
{
    if (m_state == TState::Done || m_state == TState::Failed)
        return;
    m_state = TState::Failed;
    m_error = std::move(reason);
}

// Takes one line ended by LF (a CR before it dropped); false when the bytes end first, the part
// seen kept for the next call.
bool THttpReply::TakeLine(std::string_view& bytes, std::string& line)
{
    const std::size_t end = bytes.find('\n');
    const std::size_t limit = m_state == TState::Head ? m_maxHead : kMaxChunkLine;
    if (end == std::string_view::npos) {
        m_pending.append(bytes);
        bytes = {};
        if (m_pending.size() + (m_state == TState::Head ? m_head.size() : 0) > limit)
            Fail("the reply's head is too long");
        return false;
    }
    m_pending.append(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
    if (m_pending.size() + (m_state == TState::Head ? m_head.size() : 0) > limit) {
        Fail("the reply's head is too long");
        return false;
    }
    line.swap(m_pending);
    m_pending.clear();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

void THttpReply::HeadLine(const std::string& line)
{
    if (!m_statusLineRead) {
        // "HTTP/1.x 201 Created"
        if (line.compare(0, 5, "HTTP/") != 0) {
            Fail("the reply does not begin with a status line");
            return;
        }
        const std::size_t blank = line.find(' ');
        std::uint64_t status = 0;
        if (blank == std::string::npos || line.size() < blank + 4 ||
            !ParseDecimal(std::string_view(line).substr(blank + 1, 3), status) || status < 100 || status > 999 ||
            (line.size() > blank + 4 && line[blank + 4] != ' ')) {
            Fail("the reply's status line is malformed");
            return;
        }
        m_status = static_cast<int>(status);
        m_reason = line.size() > blank + 5 ? line.substr(blank + 5) : std::string();
        m_statusLineRead = true;
        m_head = line + "\r\n";
        return;
    }
    if (line.empty()) {
        EndOfHead();
        return;
    }
    if (line.find(':') == std::string::npos) {
        Fail("a header line of the reply has no name");
        return;
    }
    m_head += line + "\r\n";
}

std::string THttpReply::Header(std::string_view name) const
{
    std::string_view head(m_head);
    head.remove_prefix(std::min(head.size(), head.find('\n') + 1));  // past the status line
    while (!head.empty()) {
        const std::size_t end = head.find('\n');
        std::string_view line = head.substr(0, end);
        head.remove_prefix(end == std::string_view::npos ? head.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && SameHttpWord(TrimmedHttpText(line.substr(0, colon)), name))
            return std::string(TrimmedHttpText(line.substr(colon + 1)));
    }
    return std::string();
}

void THttpReply::EndOfHead()
{
    if (m_status >= 100 && m_status < 200) {
        // An interim reply ("100 Continue"): the final one follows.
        m_status = 0;
        m_reason.clear();
        m_head.clear();
        m_statusLineRead = false;
        return;
    }
    const std::string coding = Header("Transfer-Encoding");
    const std::string length = Header("Content-Length");
    if (!coding.empty() && !SameHttpWord(coding, "identity")) {
        if (!SameHttpWord(coding, "chunked")) {
            Fail("the reply's transfer coding is not understood: " + coding);
            return;
        }
        m_framing = TFraming::Chunked;
        m_state = TState::ChunkSize;
        return;
    }
    if (m_status == 204 || m_status == 304) {
        m_state = TState::Done;
        return;
    }
    if (!length.empty()) {
        if (!ParseDecimal(length, m_length)) {
            Fail("the reply's length is malformed: " + length);
            return;
        }
        if (m_length > m_maxBody) {
            Fail("the reply is longer than " + std::to_string(m_maxBody) + " bytes");
            return;
        }
        m_framing = TFraming::Length;
        m_left = m_length;
        m_state = m_left == 0 ? TState::Done : TState::Body;
        return;
    }
    m_framing = TFraming::UntilClose;
    m_state = TState::Body;
}

void THttpReply::AppendBody(std::string_view bytes)
{
    if (m_body.size() + bytes.size() > m_maxBody) {
        Fail("the reply is longer than " + std::to_string(m_maxBody) + " bytes");
        return;
    }
    m_body.append(bytes);
}

void THttpReply::Feed(std::string_view bytes)
{
    std::string line;
    while (!bytes.empty()) {
        switch (m_state) {
        case TState::Done:
        case TState::Failed:
            return;
        case TState::Head:
            if (TakeLine(bytes, line))
                HeadLine(line);
            break;
        case TState::Body:
            if (m_framing == TFraming::UntilClose) {
                AppendBody(bytes);
                bytes = {};
            } else {
                const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(m_left, bytes.size()));
                AppendBody(bytes.substr(0, take));
                bytes.remove_prefix(take);
                m_left -= take;
                if (m_left == 0 && m_state == TState::Body)
                    m_state = TState::Done;
            }
            break;
        case TState::ChunkSize:
            if (TakeLine(bytes, line)) {
                const std::string_view size = TrimmedHttpText(std::string_view(line).substr(0, line.find(';')));
                if (!ParseHex(size, m_left)) {
                    Fail("a chunk size of the reply is malformed");
                    break;
                }
                m_state = m_left == 0 ? TState::Trailer : TState::ChunkData;
            }
            break;
        case TState::ChunkData: {
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(m_left, bytes.size()));
            AppendBody(bytes.substr(0, take));
            bytes.remove_prefix(take);
            m_left -= take;
            if (m_left == 0 && m_state == TState::ChunkData)
                m_state = TState::ChunkDataEnd;
            break;
        }
        case TState::ChunkDataEnd:
            if (TakeLine(bytes, line)) {
                if (!line.empty())
                    Fail("a chunk of the reply does not end where its size says");
                else
                    m_state = TState::ChunkSize;
            }
            break;
        case TState::Trailer:
            if (TakeLine(bytes, line) && line.empty())
                m_state = TState::Done;
            break;
        }
    }
}

void THttpReply::FeedEnd()
{
    if (m_state == TState::Body && m_framing == TFraming::UntilClose)
        m_state = TState::Done;
    else if (m_state == TState::Head && !m_statusLineRead && m_pending.empty() && m_head.empty())
        Fail("the connection ended without a reply");
    else
        Fail("the connection ended inside the reply");
}
