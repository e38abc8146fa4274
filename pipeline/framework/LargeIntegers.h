#pragma once
// Exact 64-bit scaled arithmetic for media times. The 32 x 32 -> 64 product is the platform's
// UInt32x32To64 (winnt.h).
#include <windows.h>

// The 32-bit quotient of a 64-bit dividend; the quotient must fit in 32 bits. Stores the remainder
// when asked.
ULONG EnlargedUnsignedDivide(ULARGE_INTEGER dividend, ULONG divisor, ULONG* remainder);
// (a * b + d) / c without intermediate overflow, truncated toward zero; d = c / 2 rounds positive
// operands. A quotient outside 64 bits (or c = 0) gives the largest value of the result's sign.
LONGLONG LLMulDiv(LONGLONG a, LONGLONG b, LONGLONG c, LONGLONG d);
