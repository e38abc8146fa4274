#pragma once
// The byte layout of the shell's item id lists, apart from the shell: a run of entries, each led by
// a 16-bit count of its bytes that includes the count itself, ended by a zero count. The empty list
// (the terminator alone) is the desktop. The id-list routines of the shell controls walk lists with
// these; the bounded form checks a list held in a buffer of known size.
#include <cstddef>
#include <cstdint>

// The count that leads the entry at `entry`.
std::uint16_t IdEntryCount(const unsigned char* entry);
// The bytes of the list with its terminator; 0 for none.
std::size_t IdLayoutSize(const unsigned char* list);
// The number of entries; 0 for none and for the empty list.
int IdLayoutCount(const unsigned char* list);
// Where the last entry begins; IdLayoutNone for none and for the empty list.
constexpr std::size_t IdLayoutNone = static_cast<std::size_t>(-1);
std::size_t IdLayoutLastEntry(const unsigned char* list);
// The bytes of the list if it lies wholly within `available` bytes and every count can hold itself
// (at least 2); 0 otherwise.
std::size_t IdLayoutSizeWithin(const unsigned char* bytes, std::size_t available);
