#pragma once
// One plain-HTTP request over a socket of the uploader's own, for a transfer's worker thread. WinINet
// keeps a connection open after its handle is closed until its pending call has ended (Wine's sends
// a piece handed to it to its last byte, and waits out a silent server), so Cancel could not end a
// transfer there. Here the worker waits on its socket and on a stop event together: Stop resets the
// connection at once, and whatever of the body still lay in the system's buffers is dropped with it,
// so a body the system had not wholly taken never reaches the server whole. The socket's send buffer
// holds about a second of what the connection takes (TSendAllowance), so the bytes counted as sent
// are the bytes that left, give or take that second.
#include "uploader/core/StreamedPost.h"

#include <atomic>
#include <cstdint>
#include <string>

struct TTransferCounters {
    std::atomic<std::uint64_t> Sent{0};         // of the body
    std::atomic<std::uint64_t> Received{0};     // of the reply body
    std::atomic<std::uint64_t> ReplyLength{0};  // as the reply's head announces it; 0 when it does not
    std::atomic<bool> BodyHandedOver{false};    // every byte of the body went to the system
};

struct TSocketTarget {
    std::string Host;  // a name or an address, as the URL gives it
    unsigned short Port = 80;
    std::string Object;  // path and query, percent-encoded as they go on the request line
};

class TSocketTransfer {
public:
    TSocketTransfer();
    ~TSocketTransfer();
    TSocketTransfer(const TSocketTransfer&) = delete;
    TSocketTransfer& operator=(const TSocketTransfer&) = delete;

    // Any thread: a transfer running now or later resets its connection and ends at once.
    void Stop();

    // The whole request on the calling thread; fills the reply, true when it came whole.
    bool Run(const TStreamedPostRequest& request, const TSocketTarget& target, TTransferCounters& counters,
             TStreamedPostReply& reply);

private:
    void* m_stop;  // the stop event
};
