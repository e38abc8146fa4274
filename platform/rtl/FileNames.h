#pragma once
// File-name routines on Windows paths: "\" separates folders and ":" ends a drive, on every build.
#include "rtl/String.h"

constexpr wchar_t kPathDelim = L'\\';
constexpr wchar_t kDriveDelim = L':';

// "C:\dir\" of "C:\dir\file.txt"; the drive, folder and the last delimiter.
String ExtractFilePath(const String& fileName);
// "C:\dir" (the root "C:\" keeps its delimiter).
String ExtractFileDir(const String& fileName);
String ExtractFileName(const String& fileName);
// ".txt", or empty when the name has no extension; a dot in a folder name does not count.
String ExtractFileExt(const String& fileName);
String ExtractFileDrive(const String& fileName);
// The extension replaced or, for a name without one, appended; an empty extension removes it.
String ChangeFileExt(const String& fileName, const String& extension);
String IncludeTrailingPathDelimiter(const String& path);
String ExcludeTrailingPathDelimiter(const String& path);
