#pragma once
// Changes to a loaded picture that the skin library's PNG image offers: chunks added at their
// standard place, an alpha channel added, the pixel store resized.
#include "codecs/png/Chunk.h"

#include <memory>

class TPngContainer;

// Inserts the chunk at its standard place and answers it; nullptr (nothing added) for the classes
// that a picture has exactly once or that carry the image (IHDR, PLTE, IDAT, IEND), for a second
// gAMA, tRNS or pHYs, and while the list has no IHDR or no IEND.
TChunk* AddChunkOfClass(TPngContainer& png, std::unique_ptr<TChunk> chunk);

template <class T>
T* AddChunkOfClass(TPngContainer& png)
{
    return static_cast<T*>(AddChunkOfClass(png, std::make_unique<T>(png)));
}

// Grey (at 8 or 16 bits) becomes grey with alpha and RGB becomes RGB with alpha, all opaque;
// a palette picture gets a transparency chunk of 256 opaque entries. Others stay as they are.
void AddAlphaChannel(TPngContainer& png);

// A new store of the size with the old one's top-left part; new pixels are 0 and, in an alpha
// plane, opaque. Sizes below 1 change nothing.
void ResizePixelStore(TPngContainer& png, int width, int height);

// Lowers the opacity of the whole picture to level (0 to 255; 127 halves it). A key colour becomes
// fully transparent. Grey and palette pictures are rebuilt as RGB pictures with alpha: their pixels
// take alpha level, or their palette entry's alpha faded the same way.
void FadePng(TPngContainer& png, int level);
