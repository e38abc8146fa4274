#include "web/download/ReplyCheck.h"

#include <algorithm>
#include <cwctype>

namespace {

String Lower(String text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

String TrimBlanks(const String& text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == String::npos)
        return String();
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// A decimal length; -1 for anything else (signs, blanks inside, overflow).
std::int64_t ReadLength(const String& text)
{
    if (text.empty() || text.size() > 18)
        return -1;
    std::int64_t value = 0;
    for (wchar_t c : text) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c - L'0');
    }
    return value;
}

}  // namespace

bool FindHeader(const String& headers, const String& name, String& value)
{
    const String wanted = Lower(name) + L":";
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find(L"\r\n", start);
        if (end == String::npos)
            end = headers.size();
        if (end - start >= wanted.size() && Lower(headers.substr(start, wanted.size())) == wanted) {
            value = TrimBlanks(headers.substr(start + wanted.size(), end - start - wanted.size()));
            return true;
        }
        start = end + 2;
    }
    return false;
}

TReplyHead ReadReplyHead(const String& headers)
{
    TReplyHead head;
    const std::size_t lineEnd = std::min(headers.find(L"\r\n"), headers.size());
    const String statusLine = headers.substr(0, lineEnd);
    // "HTTP/1.1 200 OK": the version, one blank, three digits, then a blank or the end.
    const std::size_t blank = statusLine.find(L' ');
    const bool statusOk = statusLine.size() >= 12 && statusLine.compare(0, 5, L"HTTP/") == 0 &&
                          IsDigit(statusLine[5]) && blank != String::npos && blank + 4 <= statusLine.size() &&
                          IsDigit(statusLine[blank + 1]) && IsDigit(statusLine[blank + 2]) &&
                          IsDigit(statusLine[blank + 3]) &&
                          (blank + 4 == statusLine.size() || statusLine[blank + 4] == L' ');
    if (statusOk)
        head.Status = (statusLine[blank + 1] - L'0') * 100 + (statusLine[blank + 2] - L'0') * 10 +
                      (statusLine[blank + 3] - L'0');
    const String rest = lineEnd < headers.size() ? headers.substr(lineEnd + 2) : String();
    const bool hasHeaderLine = rest.find(L':') != String::npos;
    head.IsHttp = statusOk && hasHeaderLine;

    String value;
    if (FindHeader(rest, L"Content-Length", value))
        head.ContentLength = ReadLength(value);
    if (FindHeader(rest, L"Transfer-Encoding", value))
        head.Chunked = Lower(value).find(L"chunked") != String::npos;
    if (FindHeader(rest, L"Content-Encoding", value))
        head.Encoded = !value.empty() && Lower(value) != L"identity";
    FindHeader(rest, L"Content-Disposition", head.Disposition);
    FindHeader(rest, L"Accept-Ranges", head.AcceptRanges);
    return head;
}

void TReplyBody::Start(const TReplyHead& head, std::int64_t limit)
{
    m_limit = std::max<std::int64_t>(0, limit);
    m_bound = head.LengthBindsBody();
    m_length = head.ContentLength;
    m_received = 0;
    m_pastLength = false;
}

bool TReplyBody::AnnouncedOverLimit() const
{
    return m_limit > 0 && m_length > m_limit;
}

std::size_t TReplyBody::Take(std::size_t count)
{
    std::size_t taken = count;
    if (m_bound) {
        const auto room = static_cast<std::uint64_t>(std::max<std::int64_t>(0, m_length - m_received));
        if (count > room) {
            taken = static_cast<std::size_t>(room);
            m_pastLength = true;
        }
    }
    m_received += static_cast<std::int64_t>(taken);
    return taken;
}
