#include "codecs/png/ChunkRegistries.h"

#include "codecs/png/AncillaryChunks.h"
#include "codecs/png/ChunkIDAT.h"
#include "codecs/png/ChunkIHDR.h"
#include "codecs/png/ChunkPLTE.h"
#include "codecs/png/ChunktRNS.h"

const TChunkRegistry& StandardChunkRegistry()
{
    static const TChunkRegistry registry = [] {
        TChunkRegistry r;
        r.RegisterChunkClass<TChunkIEND>();
        r.RegisterChunkClass<TChunkIHDR>();
        r.RegisterChunkClass<TChunkIDAT>();
        r.RegisterChunkClass<TChunkPLTE>();
        r.RegisterChunkClass<TChunkgAMA>();
        r.RegisterChunkClass<TChunktRNS>();
        r.RegisterChunkClass<TChunktIME>();
        r.RegisterChunkClass<TChunktEXt>();
        r.RegisterChunkClass<TChunkzTXt>();
        return r;
    }();
    return registry;
}

const TChunkRegistry& SkinChunkRegistry()
{
    static const TChunkRegistry registry = [] {
        TChunkRegistry r;
        r.RegisterChunkClass<TChunkIEND>();
        r.RegisterChunkClass<TChunkIHDR>();
        r.RegisterChunkClass<TChunkIDAT>();
        r.RegisterChunkClass<TChunkPLTE>();
        r.RegisterChunkClass<TChunkgAMA>();
        r.RegisterChunkClass<TChunktRNS>();
        r.RegisterChunkClass<TChunkpHYs>();
        r.RegisterChunkClass<TChunktIME>();
        r.RegisterChunkClass<TChunktEXt>();
        r.RegisterChunkClass<TChunkzTXt>();
        return r;
    }();
    return registry;
}
