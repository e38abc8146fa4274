#include "pipeline/framework/LargeIntegers.h"

#include <limits>

ULONG EnlargedUnsignedDivide(ULARGE_INTEGER dividend, ULONG divisor, ULONG* remainder)
{
    if (remainder)
        *remainder = static_cast<ULONG>(dividend.QuadPart % divisor);
    return static_cast<ULONG>(dividend.QuadPart / divisor);
}

LONGLONG LLMulDiv(LONGLONG a, LONGLONG b, LONGLONG c, LONGLONG d)
{
    constexpr LONGLONG kMax = std::numeric_limits<LONGLONG>::max();
    constexpr LONGLONG kMin = std::numeric_limits<LONGLONG>::min();
    // |a * b| < 2^126, so the sum fits in 128 bits with room to spare.
    const __int128 numerator = static_cast<__int128>(a) * b + d;
    if (c == 0)
        return (numerator < 0) ? kMin : kMax;
    const __int128 quotient = numerator / c;  // truncates toward zero
    if (quotient > kMax)
        return kMax;
    if (quotient < kMin)
        return kMin;
    return static_cast<LONGLONG>(quotient);
}
