// Any bytes as an update server's reply: whatever it holds, only settings of the harmless list come
// out, each with a value the list accepts, and a page is only ever a web address.
#include "uploader/kit/UpdateReply.h"

#include "rtl/StringRoutines.h"
#include "rtl/TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const String reply = DecodeText(bytes).Text;
    const TUpdateReply parsed = ParseUpdateReply(reply, L"magic");
    for (auto [name, value] : parsed.Settings) {
        const String stored = value;
        if (!AcceptPushedSetting(name, value) || value != stored)
            std::abort();
    }
    if (!parsed.MagicWordMatches && (!parsed.Settings.empty() || !parsed.Page.empty()))
        std::abort();
    const String page = LowerCase(parsed.Page.substr(0, 8));
    if (!parsed.Page.empty() && page.rfind(L"http://", 0) != 0 && page.rfind(L"https://", 0) != 0)
        std::abort();
    return 0;
}
