// Any bytes a server may send, in pieces the first byte chooses: the reader ends complete, failed or
// waiting, never past its caps, and a complete reply has a status.
#include "uploader/core/HttpReply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t step = (data[0] & 31) + 1;
    const bool closed = (data[0] & 32) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    THttpReply reply(512, 1024);
    for (std::size_t at = 0; at < bytes.size(); at += step)
        reply.Feed(bytes.substr(at, step));
    if (closed)
        reply.FeedEnd();
    if (reply.Body().size() > 512 || reply.Head().size() > 1024 + 2)
        std::abort();
    if (reply.Complete() && (reply.Failed() || !reply.HasStatus()))
        std::abort();
    return 0;
}
