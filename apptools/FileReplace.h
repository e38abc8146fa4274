#pragma once
// Writing a file so that a crash, a full disk or a refused write never leaves it half written: the
// bytes go to a file beside it, reach the disk, and only then take the old file's place in one step.
#include "rtl/String.h"

#include <string>

// Raises EFCreateError when the new file cannot be made and EWriteError when it cannot be written
// or put in place; the old file is then as it was, and nothing is left beside it.
void WriteFileReplacing(const String& fileName, const std::string& bytes);
