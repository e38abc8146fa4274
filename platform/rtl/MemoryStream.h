#pragma once
// A stream over a growable block of memory. Seeking past the end is allowed; a write there fills
// the gap with zeros.
#include "rtl/Stream.h"
#include "rtl/String.h"

#include <vector>

class TMemoryStream : public TStream {
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(m_data.size()); }

    void* Memory() { return m_data.data(); }
    const void* Memory() const { return m_data.data(); }
    // Room for `capacity` bytes in all, so that writes up to it move nothing; the size stays.
    void SetCapacity(std::int64_t capacity);
    void Clear();
    // The whole source from its start; the position ends at 0.
    void LoadFromStream(TStream& source);
    void LoadFromFile(const String& fileName);
    // The whole content, wherever the position is.
    void SaveToStream(TStream& dest);
    void SaveToFile(const String& fileName);

private:
    std::vector<unsigned char> m_data;
    std::int64_t m_position = 0;
};
