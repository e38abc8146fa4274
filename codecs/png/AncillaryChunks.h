#pragma once
// The small chunks: gamma, time, texts, physical pixel size and the end marker.
#include "codecs/png/Chunk.h"

#include <string>

class TChunkgAMA : public TChunkOf<TChunkgAMA> {
public:
    static constexpr std::string_view kTypeName = "gAMA";
    explicit TChunkgAMA(TPngContainer& owner);

    void Assign(const TChunk& source) override;
    // Rebuilds the picture's gamma tables from a valid value; an invalid chunk is kept but ignored.
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;

    uint32_t GetGammaValue();
    void SetGammaValue(uint32_t value);
};

class TChunktIME : public TChunkOf<TChunktIME> {
public:
    static constexpr std::string_view kTypeName = "tIME";
    using TChunkOf::TChunkOf;

    void Assign(const TChunk& source) override;
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;

    uint16_t Year = 0;
    uint8_t Month = 0;
    uint8_t Day = 0;
    uint8_t Hour = 0;
    uint8_t Minute = 0;
    uint8_t Second = 0;
};

// tEXt, and through TChunkzTXt its compressed form: both keep the keyword and the text as bytes.
template <class Derived>
class TTextChunkOf : public TChunkOf<Derived> {
public:
    using TChunkOf<Derived>::TChunkOf;
    void Assign(const TChunk& source) override;
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;

    std::string Keyword;
    std::string Text;
};

class TChunktEXt : public TTextChunkOf<TChunktEXt> {
public:
    static constexpr std::string_view kTypeName = "tEXt";
    using TTextChunkOf::TTextChunkOf;
};

class TChunkzTXt : public TChunktEXt {
public:
    static constexpr std::string_view kTypeName = "zTXt";
    explicit TChunkzTXt(TPngContainer& owner);

    std::string_view TypeName() const override { return kTypeName; }
    std::unique_ptr<TChunk> CreateLike(TPngContainer& owner) const override;
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;
};

class TChunkpHYs : public TChunkOf<TChunkpHYs> {
public:
    static constexpr std::string_view kTypeName = "pHYs";
    using TChunkOf::TChunkOf;

    void Assign(const TChunk& source) override;
    bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size) override;
    bool SaveToStream(TPngSink& stream) override;

    uint32_t PixelsPerUnitX = 0;
    uint32_t PixelsPerUnitY = 0;
    uint8_t UnitSpecifier = 0;
};

class TChunkIEND : public TChunkOf<TChunkIEND> {
public:
    static constexpr std::string_view kTypeName = "IEND";
    using TChunkOf::TChunkOf;
};
