// The update reply comes from the network: any bytes must parse without fault.
#include "recorder/core/UpdateReply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const recorder::TUpdateReply reply(body);
    (void)reply.MagicWordMatches("CHATVAULT");
    (void)reply.Result();
    (void)recorder::IsSafeBrowserUrl(reply.Value("page"));
    return 0;
}
