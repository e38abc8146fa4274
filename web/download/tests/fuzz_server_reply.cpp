// Any bytes as a reply head and as a suggested file name: the rules never fail, and a plain name
// never leads out of its folder.
#include "web/download/ReplyCheck.h"
#include "web/download/ServerFileName.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    String text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));

    const TReplyHead head = ReadReplyHead(text);
    TReplyBody body;
    body.Start(head, static_cast<std::int64_t>(size) * 3);
    (void)body.AnnouncedOverLimit();
    for (size_t i = 0; i < size; ++i)
        if (body.Take(data[i]) > data[i])
            std::abort();

    const String name = PlainFileName(DispositionFileName(text));
    if (name.find_first_of(L"/\\:") != String::npos || name == L"." || name == L".." ||
        (!name.empty() && (name.back() == L'.' || name.back() == L' ')))
        std::abort();
    return 0;
}
