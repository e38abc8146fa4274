#pragma once
// Text in the system's ANSI code page: what the server query, the update reply and the hand-over to a
// running copy carry (8-bit text, as the programs of other builds read and write it).
#include "rtl/String.h"

#include <string>

std::string ToAnsi(const String& text);
String FromAnsi(const std::string& bytes);
