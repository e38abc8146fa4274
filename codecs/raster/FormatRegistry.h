#pragma once
// The process's one record of the raster formats, filled at start-up: every extension the library
// reads, announced to the toolkit's picture registry with its class and description. Readers built
// later add their row to the start-up table in FormatRegistry.cpp.
#include "codecs/raster/FileFormatList.h"

// Created on first use (at the latest at start-up), freed at process end.
TFileFormatList& FormatRegistry();
// The start-up registration; a program that links the library has run it before its main routine.
void RegisterRasterFormats();
