#include "skin/pixels/VersionTests.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

bool ProcessorHasMMX()
{
#if defined(__x86_64__) || defined(__i386__)
    // __get_cpuid checks that the instruction and function 1 exist (the EFLAGS bit 21 test).
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    const unsigned family = (eax >> 8) & 0xF;
    return family >= 5 && (edx & (1u << 23)) != 0;
#else
    return false;
#endif
}
