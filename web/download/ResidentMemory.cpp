#include "web/download/ResidentMemory.h"

#include <windows.h>

void MakeResident(void* memory, std::size_t size)
{
    if (::VirtualLock(memory, size))
        ::VirtualUnlock(memory, size);
}
