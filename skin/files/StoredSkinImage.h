#pragma once
// The stored-skin image: the inflated bytes of a stored skin. A version, the form's pictures (each
// behind a presence byte), the active pictures (a count, then the BMP files) and the skin's INI text
// to the end. Integers are 32-bit little-endian. Every length in it is checked against what is left,
// so a damaged image raises ESkinFileError and never reads past its end.
#include "rtl/Exceptions.h"
#include "rtl/String.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStream;
class TStrings;

class ESkinFileError : public Exception { public: using Exception::Exception; };

// A BMP file inside the bytes of an image: parsing copies no picture.
using TBmpBytes = std::span<const std::uint8_t>;

// The pictures of the form frame, in the order of a version-2 image.
enum class TSkinPictureSlot { Picture, InactivePicture, Mask, RollUpPicture, RollUpMask };
constexpr std::size_t kSkinPictureSlotCount = 5;

// The image version written; readers take 0 to 3.
constexpr std::int32_t kStoredSkinImageVersion = 2;
bool IsReadableImageVersion(std::int32_t version);
// The pictures a version carries, in stored order; empty for a version that is not readable.
std::span<const TSkinPictureSlot> PictureSequence(std::int32_t version);
// The key of PICTURES that names the slot's file ("picture", "inactivepicture", "mask", ...).
const wchar_t* PictureKey(TSkinPictureSlot slot);

// The parts of an image as views: into Storage when parsed, into the caller's bytes when built.
struct TStoredSkinImage {
    std::int32_t Version = kStoredSkinImageVersion;
    // Whole BMP files by slot; an empty one is absent.
    std::array<TBmpBytes, kSkinPictureSlotCount> Pictures;
    std::vector<TBmpBytes> ActivePictures;
    // The INI text as stored: bytes in the encoding the skin's author used, lines ending in CR LF.
    std::string_view IniText;
    // The inflated image the views of a parsed image lie in; shared, so copies stay valid.
    std::shared_ptr<const std::uint8_t[]> Storage;

    TBmpBytes& PictureAt(TSkinPictureSlot slot) { return Pictures[static_cast<std::size_t>(slot)]; }
    const TBmpBytes& PictureAt(TSkinPictureSlot slot) const { return Pictures[static_cast<std::size_t>(slot)]; }
};

// Nothing for an image whose version is not readable (the skin loads nothing); ESkinFileError for
// a damaged one, naming what is wrong and where.
std::optional<TStoredSkinImage> ParseStoredSkinImage(std::vector<std::uint8_t> bytes);
// The image in the form of its Version (its picture sequence); slots the version lacks are left out.
std::vector<std::uint8_t> BuildStoredSkinImage(const TStoredSkinImage& image);

// Inflates a stored skin's compressed stream (from its start) and parses the image; an image of more
// than kMaxStoredSkinImageSize bytes is refused with EDecompressionError.
constexpr std::int64_t kMaxStoredSkinImageSize = std::int64_t{256} << 20;
std::optional<TStoredSkinImage> InflateStoredSkinImage(TStream& compressed);
// The image's INI text as lines, decoded by the text-file rules.
void GetImageIniLines(const TStoredSkinImage& image, TStrings& lines);

// The length of the BMP file at the start of bytes, from its file header's size field, checked
// against what is there; `what` names the picture in the error.
std::size_t StoredBmpLength(std::span<const std::uint8_t> bytes, const String& what);
