#include "codecs/png/ChunkRegistries.h"

#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIDAT.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"

namespace {

// In the order of the unit starts: the first class whose letters match makes the chunk.
TChunkRegistry MakeRegistry(bool withPhysicalSize)
{
    TChunkRegistry r;
    r.RegisterChunkClass<TChunkIEND>();
    r.RegisterChunkClass<TChunkIHDR>();
    r.RegisterChunkClass<TChunkIDAT>();
    r.RegisterChunkClass<TChunkPLTE>();
    r.RegisterChunkClass<TChunkgAMA>();
    r.RegisterChunkClass<TChunktRNS>();
    if (withPhysicalSize)
        r.RegisterChunkClass<TChunkpHYs>();
    r.RegisterChunkClass<TChunktIME>();
    r.RegisterChunkClass<TChunktEXt>();
    r.RegisterChunkClass<TChunkzTXt>();
    return r;
}

}  // namespace

const TChunkRegistry& StandardChunkRegistry()
{
    static const TChunkRegistry registry = MakeRegistry(false);
    return registry;
}

const TChunkRegistry& SkinChunkRegistry()
{
    static const TChunkRegistry registry = MakeRegistry(true);
    return registry;
}
