#pragma once
// The whole reference pictures of the fixtures folder and the pixels the host's tools decode from
// them (name.rgba), for the readers' tests.
#include "codecs/raster/MemoryRasterTarget.h"
#include "codecs/raster/tests/RasterTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A picture as a reader loads it, with what the reader found out.
struct TLoadedPicture {
    TMemoryRasterTarget target;
    TImageProperties properties;
    TColorManager converter;
};

// A memory target that counts the fetches of its rows: each costs a GDI flush on the bitmap.
class TRowCountingTarget : public TMemoryRasterTarget {
public:
    std::uint8_t* ScanLine(std::uint32_t y) override
    {
        ++rowFetches;
        return TMemoryRasterTarget::ScanLine(y);
    }
    std::size_t rowFetches = 0;
};

template <typename TReader>
std::unique_ptr<TLoadedPicture> LoadPicture(const TBytes& bytes)
{
    auto loaded = std::make_unique<TLoadedPicture>();
    auto stream = StreamOf(bytes);
    TReader(loaded->converter, loaded->properties).Load(*stream, loaded->target);
    return loaded;
}

// The text of the error the reader raises for bytes, or "" when it loads them.
template <typename TReader>
std::string LoadPictureError(const TBytes& bytes)
{
    try {
        LoadPicture<TReader>(bytes);
    } catch (const Exception& error) {
        return error.what();
    }
    return "";
}

inline std::string RasterFixture(const std::string& name)
{
    return SourcePath("codecs/raster/tests/fixtures/" + name);
}

// Every pixel of target against file's .rgba beside it; the alpha too for 32-bit targets.
inline void ExpectReferencePixels(const TMemoryRasterTarget& target, const std::string& file)
{
    const TBytes rgba = ReadFileBytes(RasterFixture(file.substr(0, file.rfind('.')) + ".rgba"));
    ASSERT_EQ(std::size_t(target.Width()) * target.Height() * 4, rgba.size());
    const bool alpha = target.PixelFormat() == TRasterPixelFormat::Bits32;
    for (std::uint32_t y = 0; y < target.Height(); ++y)
        for (std::uint32_t x = 0; x < target.Width(); ++x) {
            const std::uint8_t* expected = &rgba[(std::size_t(y) * target.Width() + x) * 4];
            ASSERT_EQ(target.Pixel(x, y), RasterRGB(expected[0], expected[1], expected[2])) << x << "," << y;
            if (alpha) {
                ASSERT_EQ(target.Alpha(x, y), expected[3]) << x << "," << y;
            }
        }
}
