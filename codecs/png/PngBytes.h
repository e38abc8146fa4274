#pragma once
// CRC-32 and the big-endian integers of the file format.
#include <cstddef>
#include <cstdint>

// The running CRC of the file format (reflected polynomial 0xEDB88320): a chunk's CRC starts at
// 0xFFFFFFFF, runs over the type and the data and is complemented at the end.
uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t count);

uint32_t SwapBytes32(uint32_t value);
uint16_t SwapBytes16(uint16_t value);

uint32_t ReadBigEndian32(const uint8_t* bytes);
uint16_t ReadBigEndian16(const uint8_t* bytes);
void WriteBigEndian32(uint8_t* bytes, uint32_t value);
void WriteBigEndian16(uint8_t* bytes, uint16_t value);
