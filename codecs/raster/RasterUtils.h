#pragma once
// Small routines the readers and decoders share: byte order, undoing horizontal differencing and
// doubling a chroma plane.
#include <cstddef>
#include <cstdint>

void ReverseWords(void* data, std::size_t count);
void ReverseLongs(void* data, std::size_t count);
std::uint32_t ReverseLong(std::uint32_t value);
// The byte with its bits in the opposite order (TIFF FillOrder 2 data).
std::uint8_t ReverseBitOrder(std::uint8_t value);

// Count is the number of pixels after the first: 1, 3 or 4 times Count bytes change.
void AddPrevious1(std::uint8_t* row, std::size_t count);
void AddPrevious3(std::uint8_t* row, std::size_t count);
void AddPrevious4(std::uint8_t* row, std::size_t count);

// Width x Height samples at the start of plane, pitch bytes apart, become 2 Width x 2 Height samples
// in place: the buffer must hold 2 Height rows of pitch >= 2 Width bytes.
void UpsampleTwice(std::size_t width, std::size_t height, std::size_t pitch, std::uint8_t* plane);
