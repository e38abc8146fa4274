#include "rtl/Stream.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <vector>

std::int64_t TStream::Size()
{
    const std::int64_t position = Seek(0, soCurrent);
    const std::int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    if (count < 0 || (count != 0 && Read(buffer, count) != count))
        throw EReadError(L"Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    if (count < 0 || (count != 0 && Write(buffer, count) != count))
        throw EWriteError(L"Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr std::int64_t kChunk = 64 * 1024;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 1, kChunk)));
    const std::int64_t total = count;
    while (count > 0) {
        const std::int64_t part = std::min<std::int64_t>(count, kChunk);
        source.ReadBuffer(buffer.data(), part);
        WriteBuffer(buffer.data(), part);
        count -= part;
    }
    return total;
}
