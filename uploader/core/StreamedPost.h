#pragma once
// One request (a POST of a large body streamed from the disk, or a small POST or GET) on a worker
// thread, run to its end while the calling GUI thread keeps pumping window messages: timers tick,
// progress is told as the body goes out and as the reply comes in, and a Cancel button is heard
// within a twentieth of a second. Plain HTTP goes over a socket of the uploader's own, which Cancel
// resets at once (TSocketTransfer); HTTPS goes through WinINet (TInternetAsync).
//
// There is no total deadline: an upload of an hour is fine as long as the server keeps taking the
// body. What ends a transfer is an idle limit: that long without a byte moving either way.
#include "rtl/String.h"
#include "uploader/core/PostBody.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TStreamedPostRequest {
    String Url;  // http:// or https://, with a port of its own or the scheme's
    String Verb = L"POST";  // "GET" sends no body
    String Agent;
    std::vector<String> HeaderLines;  // without a length: the sender states it once, from the body
    std::shared_ptr<const TPostBody> Body;
    unsigned IdleMilliseconds = 60000;
    std::size_t MaxReply = std::size_t{1} << 20;  // a longer reply fails the transfer
};

// Why a transfer did not come to a whole reply, as far as the user needs to know.
enum class TPostFailure {
    None,
    Cancelled,
    Unreachable,  // the server's name or address could not be reached
    NoReply,      // the connection broke or fell silent before the whole reply
    BadReply,     // what came back is no HTTP reply or passes the cap
    File,         // a file of the body could not be read
};

struct TStreamedPostReply {
    bool Whole = false;  // the body went out whole and the reply came to its end, within the cap
    TPostFailure Failure = TPostFailure::None;
    bool BodyHandedOver = false;  // every byte of the body went to the system (or to WinINet)
    int Status = 0;      // 0 when no reply came
    String Reason;       // the status line's text
    String ContentType;
    String Headers;      // the status line and header lines, CR LF each
    std::string Body;    // whatever came of the reply body, also when the transfer broke
    String Error;        // why it broke, for the log and the file's message
};

struct TStreamedPostProgress {
    std::uint64_t Sent = 0;  // of the body
    std::uint64_t BodySize = 0;
    std::uint64_t Received = 0;     // of the reply body
    std::uint64_t ReplyLength = 0;  // as its head announced it; 0 when it did not
};

class TStreamedPostJob;

class TStreamedPost {
public:
    using TProgress = std::function<void(const TStreamedPostProgress& progress)>;

    TStreamedPost() = default;
    ~TStreamedPost();
    TStreamedPost(const TStreamedPost&) = delete;
    TStreamedPost& operator=(const TStreamedPost&) = delete;

    // Runs the request to its end or to Cancel. `progress` runs on the calling thread whenever more
    // of the body has gone or more of the reply has come. A Cancel that comes after the transfer has
    // ended leaves its true result. The body's files are let go before Run returns, also after Cancel,
    // unless the worker is caught inside a read of the disk; it then lets go right after it.
    TStreamedPostReply Run(const TStreamedPostRequest& request, const TProgress& progress);
    // From a handler that Run's message pump runs (or any thread): Run returns at once, not Whole,
    // unless the transfer had already ended. The connection is closed by then.
    void Cancel();
    // True while Run's pump runs.
    bool Running() const { return m_job != nullptr; }

private:
    std::shared_ptr<TStreamedPostJob> m_job;  // the running one
};
