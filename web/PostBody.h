#pragma once
// The body of a POST or PUT request as urlmon takes it: a fixed, zero-filled global memory block
// (Wine's urlmon uses the handle as the address, so the block must never be movable).
#include "rtl/String.h"

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string_view>

class TPostBody {
public:
    // EOutOfMemory when the system has no room.
    explicit TPostBody(std::string_view bytes);
    ~TPostBody();
    TPostBody(const TPostBody&) = delete;
    TPostBody& operator=(const TPostBody&) = delete;

    // The whole content of a file; EFOpenError and kin when it cannot be read.
    static std::shared_ptr<TPostBody> FromFile(const String& fileName);

    HGLOBAL Handle() const { return m_block; }
    std::size_t Size() const { return m_size; }
    std::string_view Bytes() const;

private:
    TPostBody() = default;
    void Allocate(std::size_t size);

    HGLOBAL m_block = nullptr;
    std::size_t m_size = 0;
};
