#pragma once
// One POST of a large body (a recording streamed from the disk) through WinINet on a worker thread,
// run to its end while the calling GUI thread keeps pumping window messages: timers tick, progress
// is told as the reply comes in (as the download component tells it, whose platform gives no figures
// while a body goes out), and a Cancel button is heard within a twentieth of a second. The body goes
// out in the large pieces of TInternetAsync::SendBody, which a loopback or LAN server takes at
// its full rate; smaller ones leave most of the time to the per-piece overhead.
//
// There is no total deadline: an upload of an hour is fine as long as the server keeps taking the
// body. What ends a transfer is an idle limit, counted per step: the connection, each piece of the
// body, the wait for the reply and each read of it.
#include "rtl/String.h"
#include "uploader/core/PostBody.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TStreamedPostRequest {
    String Url;  // http:// or https://, with a port of its own or the scheme's
    String Agent;
    std::vector<String> HeaderLines;  // without a length: the sender states it once, from the body
    std::shared_ptr<const TPostBody> Body;
    unsigned IdleMilliseconds = 60000;
    std::size_t MaxReply = std::size_t{1} << 20;  // a longer reply fails the transfer
};

struct TStreamedPostReply {
    bool Whole = false;  // the body went out whole and the reply came to its end, within the cap
    int Status = 0;      // 0 when no reply came
    String Headers;      // the status line and header lines, CR LF each
    std::string Body;    // whatever came of the reply body, also when the transfer broke
    String Error;        // why it broke, for the log
};

class TStreamedPostJob;

class TStreamedPost {
public:
    // The bytes of the reply body so far, of the length its header announced (0 when it did not).
    using TProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

    TStreamedPost() = default;
    ~TStreamedPost();
    TStreamedPost(const TStreamedPost&) = delete;
    TStreamedPost& operator=(const TStreamedPost&) = delete;

    // Runs the request to its end or to Cancel. `progress` runs on the calling thread whenever more
    // of the reply has come. The body's files are let go before Run returns, also after Cancel,
    // unless the worker is caught inside a read of the disk; it then lets go right after it.
    TStreamedPostReply Run(const TStreamedPostRequest& request, const TProgress& progress);
    // From a handler that Run's message pump runs (or any thread): Run returns at once, not Whole.
    void Cancel();

private:
    std::shared_ptr<TStreamedPostJob> m_job;  // the running one
};
