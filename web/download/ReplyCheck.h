#pragma once
// What the download component accepts as a whole reply. The platform parses HTTP; these rules read
// what it hands over (the reply's header block, the bytes of the body as they are read) and decide
// when a body is complete, too long or too large, and whether the reply was HTTP at all.
#include "rtl/String.h"

#include <cstddef>
#include <cstdint>

// The value of header `name` (any letter case) in a block of "Name: value" lines; false when absent.
bool FindHeader(const String& headers, const String& name, String& value);

// The head of a reply as the component judges it.
struct TReplyHead {
    // A status line "HTTP/<digit>..." with a three-digit code, and at least one header line: Wine
    // turns a reply that is no HTTP at all into "HTTP/1.0 200 OK" without any header.
    bool IsHttp = false;
    int Status = 0;
    std::int64_t ContentLength = -1;  // -1: none announced (or not a number)
    bool Chunked = false;
    bool Encoded = false;  // a Content-Encoding: the platform decodes, the length counts coded bytes
    String Disposition;
    String AcceptRanges;

    // The body ends at the announced length: only when the length counts the bytes we read.
    bool LengthBindsBody() const { return ContentLength >= 0 && !Chunked && !Encoded; }
};

TReplyHead ReadReplyHead(const String& headers);

// Counts a reply body as it is read: what belongs to it, and whether it broke a rule.
class TReplyBody {
public:
    // `limit`: the most bytes the caller takes (0: no limit of its own).
    void Start(const TReplyHead& head, std::int64_t limit);
    // The announced length is already more than the caller takes.
    bool AnnouncedOverLimit() const;
    // Of `count` bytes just read, how many belong to the body: those past the announced length do not.
    std::size_t Take(std::size_t count);

    std::int64_t Received() const { return m_received; }
    bool OverLimit() const { return m_limit > 0 && m_received > m_limit; }
    bool Complete() const { return m_bound && m_received == m_length; }  // the announced length, whole
    bool PastLength() const { return m_pastLength; }                    // bytes came after it
    bool Short() const { return m_bound && m_received < m_length; }     // fewer than announced

private:
    std::int64_t m_limit = 0;
    std::int64_t m_length = -1;
    bool m_bound = false;
    std::int64_t m_received = 0;
    bool m_pastLength = false;
};
