#pragma once
// One chunk of a PNG file. The base class keeps any chunk it does not understand as raw payload, so
// that ancillary chunks of other programs survive a load and a save.
#include "codecs/png/PngStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TPngContainer;
class TChunkIHDR;

using TChunkKind = std::array<char, 4>;

TChunkKind MakeChunkKind(std::string_view letters);

class TChunk {
public:
    explicit TChunk(TPngContainer& owner);
    TChunk(const TChunk&) = delete;
    TChunk& operator=(const TChunk&) = delete;
    virtual ~TChunk() = default;

    // The four letters of the class ("IHDR"); empty for the base class.
    virtual std::string_view TypeName() const { return {}; }
    // A new chunk of the same class for another picture (the virtual constructor).
    virtual std::unique_ptr<TChunk> CreateLike(TPngContainer& owner) const;
    virtual void Assign(const TChunk& source);
    // The stream stands at the chunk's data; reads the data and the CRC. Returns false to end the
    // reading quietly.
    virtual bool LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size);
    virtual bool SaveToStream(TPngSink& stream);

    const TChunkKind& Kind() const { return m_kind; }
    void SetKind(const TChunkKind& kind) { m_kind = kind; }
    std::vector<uint8_t>& Payload() { return m_payload; }
    const std::vector<uint8_t>& Payload() const { return m_payload; }
    uint32_t PayloadSize() const { return static_cast<uint32_t>(m_payload.size()); }
    void ResizePayload(uint32_t size) { m_payload.resize(size); }

    TPngContainer& OwnerImage() const { return m_owner; }
    // Chunk 0 of the owner's list; raises when it is not a header.
    TChunkIHDR& OwnerHeader() const;

protected:
    // Length, type, payload and CRC.
    void WriteChunk(TPngSink& stream) const;
    // Reports the failure of a check: raises in the recorder's picture, ends the reading quietly in
    // the skin library's (the caller returns what this returns).
    template <class E>
    bool Refuse(const wchar_t* text) const;
    // The source as a chunk of class T; when it is not one, raises EPngError (the recorder's
    // picture) or answers nullptr (the skin library's).
    template <class T>
    const T* CompatibleSource(const TChunk& source) const
    {
        const auto* compatible = dynamic_cast<const T*>(&source);
        if (!compatible)
            RefuseIncompatible();
        return compatible;
    }

private:
    void RefuseIncompatible() const;

    TPngContainer& m_owner;
    TChunkKind m_kind{};
    std::vector<uint8_t> m_payload;
};

// The common part of every chunk class: its type letters, its Kind and its virtual constructor.
template <class Derived>
class TChunkOf : public TChunk {
public:
    explicit TChunkOf(TPngContainer& owner) : TChunk(owner) { SetKind(MakeChunkKind(Derived::kTypeName)); }
    std::string_view TypeName() const override { return Derived::kTypeName; }
    std::unique_ptr<TChunk> CreateLike(TPngContainer& owner) const override
    {
        return std::make_unique<Derived>(owner);
    }
};

// Chunk data is read in steps, so that a length field of 4 GB costs only what the stream delivers.
// Returns the bytes read.
size_t ReadUpTo(TPngSource& stream, std::vector<uint8_t>& into, uint32_t size);

// Reads 4 bytes; false when the stream ends first.
bool ReadBigEndian32From(TPngSource& stream, uint32_t& value);

uint32_t ChunkCrc(const TChunkKind& kind, const uint8_t* data, size_t size);

// Maps four letters to a chunk class. Each picture kind has its own.
class TChunkRegistry {
public:
    using TFactory = std::unique_ptr<TChunk> (*)(TPngContainer& owner);

    template <class T>
    void RegisterChunkClass()
    {
        m_classes.push_back({T::kTypeName, [](TPngContainer& owner) -> std::unique_ptr<TChunk> {
                                 return std::make_unique<T>(owner);
                             }});
    }
    // A plain TChunk when no class takes the type; its Kind is the type read.
    std::unique_ptr<TChunk> CreateChunkForType(TPngContainer& owner, const TChunkKind& type) const;

private:
    struct TEntry {
        std::string_view typeName;
        TFactory create;
    };
    std::vector<TEntry> m_classes;
};
