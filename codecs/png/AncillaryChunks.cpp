#include "codecs/png/AncillaryChunks.h"

#include "codecs/png/PngBytes.h"
#include "codecs/png/PngContainer.h"
#include "codecs/png/PngErrors.h"
#include "codecs/png/ZText.h"

#include <algorithm>
#include <cmath>

TChunkgAMA::TChunkgAMA(TPngContainer& owner) : TChunkOf(owner)
{
    SetGammaValue(1);
}

void TChunkgAMA::Assign(const TChunk& source)
{
    // As it was read, invalid or not: a copy must read back as the original does.
    if (CompatibleSource<TChunkgAMA>(source))
        TChunk::Assign(source);
}

bool TChunkgAMA::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunk::LoadFromStream(stream, type, size))
        return false;
    // A value that is not 4 bytes, or outside the range libpng takes (0.00016 to 6250), says
    // nothing: the picture is shown as stored rather than black or white.
    if (size != 4)
        return true;
    constexpr uint32_t kLeastGamma = 16;
    constexpr uint32_t kGreatestGamma = 625000000;
    const uint32_t value = ReadBigEndian32(Payload().data());
    if (value < kLeastGamma || value > kGreatestGamma)
        return true;
    auto& readGamma = OwnerImage().ReadGamma();
    auto& writeGamma = OwnerImage().WriteGamma();
    const double exponent = 1.0 / (value / 100000.0 * 2.2);
    for (int i = 0; i < 256; ++i) {
        // nearbyint rounds halves to even, as the toolkit's Round does.
        const double v = std::nearbyint(std::pow(i / 255.0, exponent) * 255.0);
        const auto held = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
        readGamma[i] = held;
        writeGamma[held] = static_cast<uint8_t>(i);
    }
    return true;
}

uint32_t TChunkgAMA::GetGammaValue()
{
    if (PayloadSize() == 4)
        return ReadBigEndian32(Payload().data());
    ResizePayload(4);
    return 1;
}

void TChunkgAMA::SetGammaValue(uint32_t value)
{
    ResizePayload(4);
    WriteBigEndian32(Payload().data(), value);
}

void TChunktIME::Assign(const TChunk& source)
{
    if (const auto* time = dynamic_cast<const TChunktIME*>(&source)) {
        Year = time->Year;
        Month = time->Month;
        Day = time->Day;
        Hour = time->Hour;
        Minute = time->Minute;
        Second = time->Second;
    }
    TChunk::Assign(source);
}

bool TChunktIME::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunk::LoadFromStream(stream, type, size))
        return false;
    if (size == 7) {
        const uint8_t* p = Payload().data();
        Year = ReadBigEndian16(p);
        Month = p[2];
        Day = p[3];
        Hour = p[4];
        Minute = p[5];
        Second = p[6];
    }
    return true;
}

bool TChunktIME::SaveToStream(TPngSink& stream)
{
    ResizePayload(7);
    uint8_t* p = Payload().data();
    WriteBigEndian16(p, Year);
    p[2] = Month;
    p[3] = Day;
    p[4] = Hour;
    p[5] = Minute;
    p[6] = Second;
    WriteChunk(stream);
    return true;
}

namespace {

// The keyword ends at the first zero byte; without one it is the whole payload.
size_t KeywordLength(const std::vector<uint8_t>& payload)
{
    return static_cast<size_t>(std::find(payload.begin(), payload.end(), uint8_t{0}) - payload.begin());
}

}  // namespace

template <class Derived>
void TTextChunkOf<Derived>::Assign(const TChunk& source)
{
    if (const auto* text = dynamic_cast<const TChunktEXt*>(&source)) {
        Keyword = text->Keyword;
        Text = text->Text;
    }
}

template <class Derived>
bool TTextChunkOf<Derived>::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunk::LoadFromStream(stream, type, size))
        return false;
    if (size > 2) {
        const auto& payload = this->Payload();
        const size_t keywordLength = KeywordLength(payload);
        Keyword.assign(payload.begin(), payload.begin() + keywordLength);
        if (keywordLength < payload.size())
            Text.assign(payload.begin() + keywordLength + 1, payload.end());
        else
            Text.clear();
    }
    return true;
}

template <class Derived>
bool TTextChunkOf<Derived>::SaveToStream(TPngSink& stream)
{
    this->ResizePayload(static_cast<uint32_t>(Keyword.size() + 1 + Text.size()));
    auto out = std::copy(Keyword.begin(), Keyword.end(), this->Payload().begin());
    *out++ = 0;
    std::copy(Text.begin(), Text.end(), out);
    this->WriteChunk(stream);
    return true;
}

template class TTextChunkOf<TChunktEXt>;

TChunkzTXt::TChunkzTXt(TPngContainer& owner) : TChunktEXt(owner)
{
    SetKind(MakeChunkKind(kTypeName));
}

std::unique_ptr<TChunk> TChunkzTXt::CreateLike(TPngContainer& owner) const
{
    return std::make_unique<TChunkzTXt>(owner);
}

bool TChunkzTXt::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunktEXt::LoadFromStream(stream, type, size))
        return false;
    if (size < 4)
        return true;
    const auto& payload = Payload();
    const size_t keywordLength = KeywordLength(payload);
    Keyword.assign(payload.begin(), payload.begin() + keywordLength);
    Text.clear();
    if (keywordLength + 2 <= payload.size() && payload[keywordLength + 1] == 0) {
        std::vector<uint8_t> text;
        String message;
        // Text that does not inflate is dropped: it is not worth failing the picture for.
        if (InflateText(payload.data() + keywordLength + 2, payload.size() - keywordLength - 2, text, message))
            Text.assign(text.begin(), text.end());
    }
    return true;
}

bool TChunkzTXt::SaveToStream(TPngSink& stream)
{
    if (Text.empty())
        Text = " ";
    std::vector<uint8_t> compressed;
    String message;
    if (!DeflateText(reinterpret_cast<const uint8_t*>(Text.data()), Text.size(), OwnerImage().DeflateLevel(),
                     compressed, message))
        return false;
    ResizePayload(static_cast<uint32_t>(Keyword.size() + 2 + compressed.size()));
    auto out = std::copy(Keyword.begin(), Keyword.end(), Payload().begin());
    *out++ = 0;
    *out++ = 0;
    std::copy(compressed.begin(), compressed.end(), out);
    WriteChunk(stream);
    return true;
}

void TChunkpHYs::Assign(const TChunk& source)
{
    if (const auto* phys = dynamic_cast<const TChunkpHYs*>(&source)) {
        PixelsPerUnitX = phys->PixelsPerUnitX;
        PixelsPerUnitY = phys->PixelsPerUnitY;
        UnitSpecifier = phys->UnitSpecifier;
    }
}

bool TChunkpHYs::LoadFromStream(TPngSource& stream, const TChunkKind& type, uint32_t size)
{
    if (!TChunk::LoadFromStream(stream, type, size))
        return false;
    if (size == 9) {
        PixelsPerUnitX = ReadBigEndian32(Payload().data());
        PixelsPerUnitY = ReadBigEndian32(Payload().data() + 4);
        UnitSpecifier = Payload()[8];
    }
    return true;
}

bool TChunkpHYs::SaveToStream(TPngSink& stream)
{
    ResizePayload(9);
    WriteBigEndian32(Payload().data(), PixelsPerUnitX);
    WriteBigEndian32(Payload().data() + 4, PixelsPerUnitY);
    Payload()[8] = UnitSpecifier;
    WriteChunk(stream);
    return true;
}
