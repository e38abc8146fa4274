// Any command line, as UTF-8 bytes: splitting and parsing must end with a verdict, never a fault,
// and an accepted line must have read only the words it was given.
#include "rtl/String.h"
#include "uploader/core/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses whether the flag file exists.
    const bool flagFile = (data[0] & 1) != 0;
    const String line = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const auto words = SplitCommandLine(line);
    std::size_t letters = 0;
    for (const auto& word : words.Words)
        letters += word.size();
    if (letters > line.size())
        std::abort();
    TYTRec record;
    InitJobDefaults(record, L"C:\\P\\");
    const auto verdict = ParseCommandLine(words, flagFile, record);
    if (verdict.Accepted != verdict.Message.empty())
        std::abort();
    if (record.FileName.size() > line.size() || record.Title.size() > line.size())
        std::abort();
    return 0;
}
