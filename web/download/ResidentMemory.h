#pragma once
// Memory about to be filled at once (a large reply's blocks), brought in as a whole.
#include <cstddef>

// Brings the pages of the `size` bytes at `memory` in with one call to the system (locked, then let
// go at once) instead of one fault per page as they are first written. Where each fault is a trap
// into the kernel (a virtual machine), a large reply held in memory cost a third more without it.
// Where locking is refused (a working set's limit on Windows), the pages come in as they are
// written, as before.
void MakeResident(void* memory, std::size_t size);
