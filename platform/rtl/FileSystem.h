#pragma once
// Questions about files and folders by wide name. None of them raises: a name that cannot be
// examined counts as missing, a folder that cannot be made as a failure.
#include "rtl/String.h"

#include <filesystem>

// The file-system path of a runtime file name (UTF-16 on Windows, UTF-8 elsewhere).
std::filesystem::path ToPath(const String& fileName);

bool FileExists(const String& fileName);
bool DirectoryExists(const String& folder);
// Makes the folder with every missing parent; true when it exists afterwards.
bool ForceDirectories(const String& folder);
