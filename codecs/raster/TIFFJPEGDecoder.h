#pragma once
// JPEG-compressed TIFF strips through libjpeg: every strip is a JPEG stream of its own, optionally
// after tables that the file shares between its strips. libjpeg's warnings (and a strip that ends
// before its end marker) are reported through OnWarning; decoding goes on.
#include "codecs/raster/Decoder.h"
#include "codecs/raster/RasterTypes.h"
#include "rtl/String.h"

#include <functional>
#include <vector>

struct TJpegStripSession;

class TTIFFJPEGDecoder : public TDecoder {
public:
    // properties stays the reader's and must outlive the decoder.
    explicit TTIFFJPEGDecoder(const TImageProperties& properties);
    ~TTIFFJPEGDecoder() override;
    TTIFFJPEGDecoder(const TTIFFJPEGDecoder&) = delete;
    TTIFFJPEGDecoder& operator=(const TTIFFJPEGDecoder&) = delete;

    void DecodeInit() override;
    // packedSize: the strip's bytes; unpackedSize: whole rows of the properties' LineBytes. Moves
    // neither pointer. libjpeg's errors raise EInvalidGraphic "JPEG error #n", the strip checks
    // EGraphicCompression.
    void Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize) override;
    void DecodeEnd() override;

    std::function<void(const String& message)> OnWarning;

private:
    static void CollectWarning(void* context, const char* message) noexcept;
    void Check(int status);
    void ReportWarnings();

    const TImageProperties& m_properties;
    TJpegStripSession* m_session = nullptr;
    std::int32_t m_rowBytes = 0;
    std::uint16_t m_horzSampling = 1;
    std::uint16_t m_vertSampling = 1;
    std::vector<std::string> m_warnings;
};
