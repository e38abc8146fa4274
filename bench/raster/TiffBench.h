#pragma once
// The bench's rows of whole TIFF files ("tiff-..."): loaded with the TIFF reader into a bitmap in
// memory and checked against the pixels PIL decodes.
#include <string>

bool IsTiffBench(const std::string& name);
// Prints "name ms megabytes" with the best time of several rounds.
void ReportTiffFile(const std::string& folder, const std::string& name);
