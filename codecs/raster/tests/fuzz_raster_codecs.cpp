// Any bytes through the other decoders: deflate, ThunderScan, Photo-CD residuals and JPEG-in-TIFF
// strips. Each raises or returns; none reads or writes outside its buffers.
#include "codecs/raster/LZ77Decoder.h"
#include "codecs/raster/PCDDecoder.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/TIFFJPEGDecoder.h"
#include "codecs/raster/ThunderDecoder.h"
#include "rtl/Exceptions.h"
#include "rtl/MemoryStream.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t choice = data[0] % 4;
    const std::uint32_t a = data[1] % 64 + 1;
    const std::uint32_t b = data[2] % 32 + 1;
    std::vector<std::uint8_t> packed(data + 3, data + size);
    try {
        switch (choice) {
        case 0: {
            TLZ77Decoder decoder(Z_PARTIAL_FLUSH, (a & 1) != 0);
            decoder.DecodeInit();
            std::vector<std::uint8_t> out(a * b * 8);
            const void* source = packed.data();
            void* dest = out.data();
            // Two halves, as the PNG reader feeds one chunk after the other.
            const std::size_t half = packed.size() / 2;
            decoder.Decode(source, dest, std::int32_t(half), std::int32_t(out.size()));
            const auto left = std::int32_t(out.data() + out.size() - static_cast<std::uint8_t*>(dest));
            source = packed.data() + half;
            decoder.Decode(source, dest, std::int32_t(packed.size() - half), left);
            decoder.DecodeEnd();
            break;
        }
        case 1: {
            TThunderDecoder decoder(static_cast<std::int32_t>(a));
            std::vector<std::uint8_t> out(a * b);
            const void* source = packed.data();
            void* dest = out.data();
            decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(out.size()));
            break;
        }
        case 2: {
            const std::uint32_t width = a * 4, height = b * 2;
            std::vector<std::uint8_t> y(width * height), c1(width * ((height + 1) / 2)), c2(c1.size());
            std::uint8_t* planes[3] = {y.data(), c1.data(), c2.data()};
            TMemoryStream stream;
            stream.WriteBuffer(packed.data(), std::int64_t(packed.size()));
            stream.SetPosition(0);
            TPCDDecoder decoder(stream);
            const void* source = planes;
            void* dest = nullptr;
            decoder.Decode(source, dest, std::int32_t(width), std::int32_t(height));
            break;
        }
        default: {
            TImageProperties properties;
            properties.PixelWidth = a;
            properties.PixelHeight = b;
            properties.SampleCount = data[1] & 0x40 ? 3 : 1;
            properties.SampleBits = 8;
            properties.LineBytes = a * properties.SampleCount;
            properties.PlaneLayout = 1;
            properties.ColorModel = data[2] & 0x40 ? cmYCbCr : cmRGB;
            properties.StripRows = {b};
            TTIFFJPEGDecoder decoder(properties);
            decoder.DecodeInit();
            std::vector<std::uint8_t> out(properties.LineBytes * b);
            const void* source = packed.data();
            void* dest = out.data();
            decoder.Decode(source, dest, std::int32_t(packed.size()), std::int32_t(out.size()));
            decoder.DecodeEnd();
            break;
        }
        }
    } catch (const Exception&) {
    }
    return 0;
}
