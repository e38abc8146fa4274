#pragma once
// Writing a file so that a crash, a full disk or a refused write never leaves it half written: the
// bytes go to a file beside it, reach the disk, and only then take the old file's place in one step.
#include "rtl/String.h"

#include <string>

// Raises EFCreateError when the new file cannot be made (or the old one is read-only: Windows never
// replaces it) and EWriteError when it cannot be written or put in place; the old file is then as it
// was, and nothing is left beside it.
void WriteFileReplacing(const String& fileName, const std::string& bytes);

// The same without raising: empty when the file was written, else the system's reason why not (the
// file's name is not in it, so a caller can word its own message around it).
String TryWriteFileReplacing(const String& fileName, const std::string& bytes);

// Whether the existing file may be replaced now: not read-only, not another account's, not held open
// by another program without sharing.
bool CanReplaceFile(const String& fileName);
