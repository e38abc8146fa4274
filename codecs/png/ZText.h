#pragma once
// A whole byte block through zlib in one go, for compressed text chunks.
#include "rtl/String.h"

#include <cstdint>
#include <vector>

// Text that inflates beyond this is refused: a few kilobytes of compressed text must not fill the
// memory.
constexpr size_t kMaxInflatedText = size_t{16} << 20;

// False and zlib's message when the data does not go through; output keeps what was produced.
bool InflateText(const uint8_t* input, size_t size, std::vector<uint8_t>& output, String& message);
bool DeflateText(const uint8_t* input, size_t size, int level, std::vector<uint8_t>& output, String& message);
