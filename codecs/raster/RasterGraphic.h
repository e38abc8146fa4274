#pragma once
// The base of the raster library's readers: a TBitmap that a reader fills through its colour manager.
// Readers are reached through the toolkit's picture registry (FormatRegistry), which creates them by
// file extension; CanLoad and ReadImageProperties let a caller look at a stream before loading it.
#include "codecs/raster/ColorManager.h"
#include "codecs/raster/RasterTarget.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/Stream.h"
#include "toolkit/graphics/Bitmap.h"

#include <memory>

class TRasterGraphic : public TBitmap {
public:
    TRasterGraphic();
    ~TRasterGraphic() override;

    // Copies a raster graphic's properties, then the pixels as TBitmap does.
    void Assign(TPersistent* source) override;

    // Opens the file denying others write access and asks CanLoad; the open error passes through.
    bool CanLoadFile(const String& fileName);
    // The format test from the first bytes of the stream; the base answers false.
    virtual bool CanLoad(TStream* stream);
    // Describes image imageIndex of the stream; true when this class can read it. The base resets
    // Properties (GammaOfFile 1.0) and answers false.
    virtual bool ReadImageProperties(TStream* stream, unsigned imageIndex);

    TColorManager& Converter() { return *m_converter; }
    TImageProperties Properties;
    std::int64_t StreamStart = 0;
    TStream* SourceStream = nullptr;  // while a reader is loading
    TRasterRect ProgressArea;

protected:
    // The bitmap as a reader's target: pixels, palette, size and the graphic's progress event.
    std::unique_ptr<TRasterTarget> MakeTarget();
    // Loads the stream with the portable reader TReader (made on the converter and the properties),
    // once prepare(reader) has handed it what the graphic knows beyond the stream.
    template <typename TReader, typename TPrepare = void (*)(TReader&)>
    void LoadWithReader(TStream* stream, TPrepare prepare = [](TReader&) {})
    {
        StreamStart = stream->Position();
        SourceStream = stream;
        const auto target = MakeTarget();
        try {
            TReader reader(Converter(), Properties);
            prepare(reader);
            reader.Load(*stream, *target);
        } catch (...) {
            SourceStream = nullptr;
            throw;
        }
        SourceStream = nullptr;
        this->Changed(this);
    }

private:
    friend class TBitmapRasterTarget;
    std::unique_ptr<TColorManager> m_converter;
};

// The graphic of a format whose portable reader TReader (made on the converter and the properties)
// loads a stream into a raster target, tests a stream and describes an image.
template <typename TReader>
class TReaderGraphic : public TRasterGraphic {
public:
    void LoadFromStream(TStream* stream) override
    {
        LoadWithReader<TReader>(stream, [this](TReader& reader) { PrepareReader(reader); });
    }
    bool CanLoad(TStream* stream) override { return TReader::CanLoad(*stream); }
    bool ReadImageProperties(TStream* stream, unsigned imageIndex) override
    {
        TRasterGraphic::ReadImageProperties(stream, imageIndex);
        return TReader(Converter(), Properties).ReadImageProperties(*stream);
    }

protected:
    // Hands the reader what the graphic knows beyond the stream, before it loads.
    virtual void PrepareReader(TReader&) {}
};
