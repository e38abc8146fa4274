#pragma once
// The chunk classes each picture kind knows. Unknown types become plain chunks.
#include "codecs/png/Chunk.h"

// IEND, IHDR, IDAT, PLTE, gAMA, tRNS, tIME, tEXt, zTXt: the recorder's picture.
const TChunkRegistry& StandardChunkRegistry();
// The same and pHYs: the skin library's picture.
const TChunkRegistry& SkinChunkRegistry();
