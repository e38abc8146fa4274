#pragma once
// Little-endian fields and chunks of a RIFF file, built in memory before they are written.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace riff {

constexpr DWORD FourCC(const char (&code)[5])
{
    return DWORD(uint8_t(code[0])) | DWORD(uint8_t(code[1])) << 8 | DWORD(uint8_t(code[2])) << 16
        | DWORD(uint8_t(code[3])) << 24;
}

inline void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

inline void Put64(std::vector<uint8_t>& out, uint64_t value)
{
    Put32(out, uint32_t(value));
    Put32(out, uint32_t(value >> 32));
}

// Overwrites the 32-bit field at `at`.
inline void Set32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// Opens a list or chunk; its size is filled in by CloseChunk.
inline size_t OpenChunk(std::vector<uint8_t>& out, DWORD id)
{
    Put32(out, id);
    const size_t sizeAt = out.size();
    Put32(out, 0);
    return sizeAt;
}

inline void CloseChunk(std::vector<uint8_t>& out, size_t sizeAt)
{
    Set32(out, sizeAt, uint32_t(out.size() - sizeAt - 4));
    if (out.size() % 2)
        out.push_back(0);  // chunks start at even offsets
}

}  // namespace riff
