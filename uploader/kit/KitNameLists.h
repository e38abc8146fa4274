#pragma once
// The names the skin and language menus offer, from the file names found in their folders.
// Portable.
#include "rtl/String.h"

#include <vector>

// "Default", then the sorted "*.skn" names without ".skn" and a ".nsf" before it ("Ember.skn" and
// "Ember.nsf.skn" both give "Ember"), each once, none equal to "Default" in any case.
std::vector<String> SkinNamesFromFiles(std::vector<String> fileNames);
// "English", then the sorted "*.lan" names without their extension, none equal to "English".
std::vector<String> LanguageNamesFromFiles(std::vector<String> fileNames);
