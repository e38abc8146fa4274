#include "codecs/raster/TiffReader.h"

#include "codecs/raster/CCITTDecoders.h"
#include "codecs/raster/LZ77Decoder.h"
#include "codecs/raster/LZWDecoders.h"
#include "codecs/raster/RLEDecoders.h"
#include "codecs/raster/RasterErrors.h"
#include "codecs/raster/TIFFJPEGDecoder.h"
#include "codecs/raster/ThunderDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const wchar_t* const kFormatName = L"TIF/TIFF";
const wchar_t* const kTextPredictor = L"The predictor is";

[[noreturn]] void RaiseUnsupported(const wchar_t* what)
{
    RaiseInvalidGraphicFmt(kRasterTextUnsupported, {what, kFormatName});
}

[[noreturn]] void RaiseColorFormat()
{
    RaiseInvalidGraphicFmt(kRasterTextInvalidColorFormat, {kFormatName});
}

TImageCompression PackingOf(std::uint32_t compression)
{
    switch (compression) {
    case 1: return icNone;
    case 2: return icCCITTModHuffman;
    case 3: return icCCITTFax3;
    case 4: return icCCITTFax4;
    case 5: return icLZW;
    case 6: return icOldJPEG;
    case 7: return icJPEG;
    case 8:
    case 32946: return icDeflate;
    case 32766: return icNeXT;
    case 32771: return icCCITTModHuffmanWord;
    case 32773: return icPackBits;
    case 32809: return icThunderScan;
    case 32895: return icIT8CTPad;
    case 32896: return icIT8LW;
    case 32897: return icIT8MP;
    case 32898: return icIT8BL;
    case 32908: return icPixarFilm;
    case 32909: return icPixarLog;
    case 32947: return icKodakDCS;
    case 34661: return icJBIG;
    default: return icUnknown;
    }
}

TColorModel ModelOf(std::uint32_t photometric, unsigned samples)
{
    switch (photometric) {
    case 0:
    case 1: return cmGray;
    case 2: return samples >= 4 ? cmRGBA : cmRGB;
    case 3: return cmIndexed;
    case 5: return cmCMYK;
    case 6: return cmYCbCr;
    case 8: return cmCIELab;
    default: return cmUnknown;
    }
}

bool IsCCITT(TImageCompression packing)
{
    return packing == icCCITTModHuffman || packing == icCCITTFax3 || packing == icCCITTModHuffmanWord;
}

bool IsJpeg(TImageCompression packing)
{
    return packing == icJPEG || packing == icOldJPEG;
}

// Where stored pixel (x, y) of a width x height picture shows for each TIFF orientation.
void OrientedPosition(std::uint32_t orientation, std::uint32_t width, std::uint32_t height, std::uint32_t x,
                      std::uint32_t y, std::uint32_t& outX, std::uint32_t& outY)
{
    switch (orientation) {
    case 2: outX = width - 1 - x; outY = y; break;
    case 3: outX = width - 1 - x; outY = height - 1 - y; break;
    case 4: outX = x; outY = height - 1 - y; break;
    case 5: outX = y; outY = x; break;
    case 6: outX = height - 1 - y; outY = x; break;
    case 7: outX = height - 1 - y; outY = width - 1 - x; break;
    case 8: outX = y; outY = width - 1 - x; break;
    default: outX = x; outY = y; break;
    }
}

void CopyPixel(const std::uint8_t* from, std::uint32_t fromX, std::uint8_t* to, std::uint32_t toX, unsigned bits)
{
    if (bits >= 8) {
        const std::size_t bytes = bits / 8;
        std::memcpy(to + std::size_t(toX) * bytes, from + std::size_t(fromX) * bytes, bytes);
        return;
    }
    const unsigned perByte = 8 / bits;
    const unsigned mask = (1u << bits) - 1;
    const unsigned fromShift = 8 - bits * (fromX % perByte + 1);
    const unsigned toShift = 8 - bits * (toX % perByte + 1);
    const unsigned value = (from[fromX / perByte] >> fromShift) & mask;
    std::uint8_t& byte = to[toX / perByte];
    byte = std::uint8_t((byte & ~(mask << toShift)) | (value << toShift));
}

}  // namespace

TTiffReader::TTiffReader(TColorManager& converter, TImageProperties& properties)
    : m_converter(converter), m_properties(properties)
{
}

TTiffReader::~TTiffReader() = default;

bool TTiffReader::CanLoad(TStream& stream)
{
    const std::int64_t start = stream.Position();
    const std::int64_t size = stream.Size();
    if (size - start <= 8)
        return false;
    std::array<std::uint8_t, 8> header{};
    stream.ReadBuffer(header.data(), 8);
    stream.SetPosition(start);
    const bool little = header[0] == 'I' && header[1] == 'I';
    const bool big = header[0] == 'M' && header[1] == 'M';
    if (!little && !big)
        return false;
    TTiffDirectory order(stream, start, big);
    const auto firstDirectory = std::int32_t(order.Long(&header[4]));
    return order.Word(&header[2]) == 42 && firstDirectory < size - start;
}

bool TTiffReader::ReadImageProperties(TStream& stream, unsigned imageIndex)
{
    m_properties = TImageProperties{};
    m_properties.GammaOfFile = 1.0f;
    m_start = stream.Position();
    if (stream.Size() - m_start < 8)
        return false;
    std::array<std::uint8_t, 8> header{};
    stream.ReadBuffer(header.data(), 8);
    const bool bigEndian = header[0] == 'M' && header[1] == 'M';
    if (bigEndian)
        m_properties.ImageFlags.Include(ifBigEndian);
    m_directory = std::make_unique<TTiffDirectory>(stream, m_start, bigEndian);
    TTiffDirectory& d = *m_directory;
    m_properties.FormatVersion = d.Word(&header[2]);
    m_properties.FirstDirectory = d.Long(&header[4]);
    if (m_properties.FormatVersion != 42)
        return false;
    try {
        d.Read(m_properties.FirstDirectory);
        for (unsigned index = imageIndex; index > 0; --index) {
            if (d.NextDirectory() == 0)
                return false;
            d.Read(d.NextDirectory());
        }
    } catch (const EInvalidGraphic&) {
        return false;
    }

    TImageProperties& p = m_properties;
    p.PixelWidth = d.Value(ttImageWidth, 0);
    p.PixelHeight = d.Value(ttImageLength, 0);
    if (p.PixelWidth == 0 || p.PixelHeight == 0)
        return false;
    p.StripRows = d.Cardinals(ttRowsPerStrip);
    if (p.StripRows.empty() || p.StripRows.front() == 0xFFFFFFFF)
        p.StripRows = {p.PixelHeight};
    p.SampleCount = std::uint8_t(std::min<std::uint32_t>(d.Value(ttSamplesPerPixel, 1), 255));
    const std::vector<std::uint32_t> bits = d.Cardinals(ttBitsPerSample);
    p.SampleBits = std::uint8_t(std::min<std::uint32_t>(bits.empty() ? 1 : bits.front(), 255));
    p.PixelBits = std::uint8_t(std::min(unsigned(p.SampleBits) * p.SampleCount, 255u));
    p.TileCols = d.Value(ttTileWidth, 0);
    p.TileRows = d.Value(ttTileLength, 0);
    if (p.TileCols != 0 && p.TileRows != 0)
        p.ImageFlags.Include(ifTiled);
    const std::vector<std::uint32_t> extra = d.Cardinals(ttExtraSamples);
    p.HasAlphaChannel = d.Find(ttExtraSamples) && std::none_of(extra.begin(), extra.end(), [](auto v) { return v > 2; });
    // Associated alpha: the first extra sample, after the colour samples.
    m_associatedAlpha = p.HasAlphaChannel && !extra.empty() && extra.front() == 1 && extra.size() < p.SampleCount;
    m_alphaSample = m_associatedAlpha ? unsigned(p.SampleCount - extra.size()) : 0;
    p.Packing = PackingOf(d.Value(ttCompression, 0));
    const std::uint32_t photometric = d.Value(ttPhotometric, 0);
    p.ColorModel = ModelOf(photometric, p.SampleCount);
    if (photometric == 0)
        p.ImageFlags.Include(ifMinIsWhite);
    if (photometric == 6) {
        p.ChromaSubsampling = d.Bytes(ttYCbCrSubsampling);
        if (p.ChromaSubsampling.size() < 2)
            p.ChromaSubsampling = {2, 2};
        m_ycbcrPositioning = std::int32_t(d.Value(ttYCbCrPositioning, 1));
        const std::vector<double> coefficients = d.Reals(ttYCbCrCoefficients);
        m_ycbcrCoefficients.assign(coefficients.begin(), coefficients.end());
        if (m_ycbcrCoefficients.size() < 3)
            m_ycbcrCoefficients = {0.299f, 0.587f, 0.114f};
    }
    p.JpegColourMode = 0;
    p.JpegTablesMode = 3;
    p.PlaneLayout = d.Value(ttPlanarConfig, 0);
    p.PredictorKind = d.Value(ttPredictor, 0);
    p.DpiX = float(d.Real(ttXResolution, 0));
    p.DpiY = float(d.Real(ttYResolution, 0));
    if (d.Value(ttResolutionUnit, 2) == 3) {
        p.DpiX *= 2.54f;
        p.DpiY *= 2.54f;
    }
    if (d.Value(ttFillOrder, 1) == 2)
        p.ImageFlags.Include(ifReversedBits);
    m_orientation = d.Value(ttOrientation, 1);
    if (m_orientation < 1 || m_orientation > 8)
        m_orientation = 1;
    p.LineBytes = std::uint32_t(std::min<std::uint64_t>((std::uint64_t(p.PixelBits) * p.PixelWidth + 7) / 8, 0xFFFFFFFFu));
    return true;
}

// The colour manager from the file's model to the bitmap's, refusing what it cannot show right.
void TTiffReader::SetUpConversion()
{
    const TImageProperties& p = m_properties;
    const unsigned bits = p.SampleBits;
    const unsigned samples = p.SampleCount;
    TColorModel source = p.ColorModel;
    // libjpeg hands out RGB (or grey) whatever the file's model.
    if (IsJpeg(p.Packing)) {
        if (samples != 1 && samples != 3)
            RaiseColorFormat();
        source = samples == 1 ? cmGray : cmRGB;
    }
    TColorModel target = cmUnknown;
    unsigned targetSamples = samples;
    switch (source) {
    case cmGray:
    case cmIndexed: {
        const bool greyAlpha = source == cmGray && samples == 2 && p.HasAlphaChannel && (bits == 8 || bits == 16);
        if (samples != 1 && !greyAlpha)
            RaiseColorFormat();
        if (bits > 16 || (bits > 8 && bits != 16) || (source == cmIndexed && bits > 8))
            RaiseColorFormat();
        target = source;
        if (greyAlpha) {
            source = cmGrayAlpha;
            targetSamples = 1;
        }
        break;
    }
    case cmRGB:
    case cmRGBA:
    case cmCMYK:
    case cmYCbCr:
    case cmCIELab: {
        const unsigned wanted = source == cmRGBA || source == cmCMYK ? 4 : 3;
        if (samples != wanted || (bits != 8 && bits != 16))
            RaiseColorFormat();
        target = source == cmRGBA ? cmBGRA : cmBGR;
        targetSamples = target == cmBGRA ? 4 : 3;
        break;
    }
    default:
        RaiseColorFormat();
    }
    m_converter.SourceFlags = {};
    if (source == cmCIELab)
        m_converter.SourceFlags.Include(cfLightness255);
    m_converter.SetSourceBits(std::uint8_t(bits));
    // Bitmaps hold 1, 4 or 8 bits of an index or grey level.
    const unsigned targetBits = bits == 1 ? 1 : bits <= 4 ? 4 : 8;
    m_converter.SetTargetBits(std::uint8_t(source == cmIndexed || source == cmGray ? targetBits : 8));
    m_converter.SetSourceModel(source);
    m_converter.SetTargetModel(target);
    m_converter.SetSourceSamples(std::uint8_t(samples));
    m_converter.SetTargetSamples(std::uint8_t(targetSamples));
    if (source == cmYCbCr)
        m_converter.SetYCbCrParameters({m_ycbcrCoefficients[0], m_ycbcrCoefficients[1], m_ycbcrCoefficients[2]}, 1, 1);
}

TRasterPalette TTiffReader::Palette() const
{
    if (m_converter.TargetModel() == cmGray)
        return m_converter.CreateGrayPalette(m_properties.ImageFlags.Contains(ifMinIsWhite));
    if (m_converter.TargetModel() != cmIndexed)
        return {};
    const std::vector<std::uint32_t> map = m_directory->Cardinals(ttColorMap);
    const std::size_t colours = map.size() / 3;
    if (colours == 0)
        RaiseInvalidGraphicFmt(kRasterTextInvalidPalette, {kFormatName});
    // The high byte of each 16-bit value: right for maps written as v * 256 and as v * 257 alike.
    const std::size_t used = std::min<std::size_t>(colours, 256);
    std::array<std::array<std::uint8_t, 256>, 3> planes{};
    for (std::size_t plane = 0; plane < 3; ++plane)
        for (std::size_t i = 0; i < used; ++i)
            planes[plane][i] = std::uint8_t(map[plane * colours + i] >> 8);
    const void* data[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
    return m_converter.CreateColorPalette(data, 2, std::uint32_t(used), false);
}

TTiffLayout TTiffReader::Layout() const
{
    const TImageProperties& p = m_properties;
    TTiffLayout layout;
    layout.width = p.PixelWidth;
    layout.height = p.PixelHeight;
    layout.sampleBits = p.SampleBits;
    const bool planar = p.PlaneLayout == 2 && p.SampleCount > 1;
    layout.planes = planar ? p.SampleCount : 1;
    layout.planeSamples = planar ? 1 : p.SampleCount;
    layout.planePixelBits = unsigned(p.SampleBits) * layout.planeSamples;
    layout.tiled = p.ImageFlags.Contains(ifTiled);
    layout.tileWidth = p.TileCols;
    layout.tileHeight = p.TileRows;
    layout.stripRows = p.StripRows;
    layout.bigEndian = p.ImageFlags.Contains(ifBigEndian);
    layout.reverseBits = p.Packing == icNone && p.ImageFlags.Contains(ifReversedBits);
    if (p.ColorModel == cmYCbCr && !IsJpeg(p.Packing) && p.ChromaSubsampling.size() >= 2) {
        const unsigned h = p.ChromaSubsampling[0];
        const unsigned v = p.ChromaSubsampling[1];
        auto valid = [](unsigned f) { return f == 1 || f == 2 || f == 4; };
        if (!valid(h) || !valid(v))
            RaiseColorFormat();
        if (h != 1 || v != 1) {
            if (planar || p.SampleBits != 8)
                RaiseColorFormat();
            layout.subsampleH = h;
            layout.subsampleV = v;
        }
    }
    // Differencing goes with the dictionary coders; stored data and the other schemes ignore it.
    if ((p.Packing == icLZW || p.Packing == icDeflate) && p.PredictorKind > 1) {
        if (p.PredictorKind != 2 || (p.SampleBits != 8 && p.SampleBits != 16) || layout.Subsampled())
            RaiseUnsupported(kTextPredictor);
        layout.horizontalPredictor = true;
    }
    return layout;
}

std::unique_ptr<TDecoder> TTiffReader::MakeDecoder(const TTiffLayout& layout)
{
    const TImageProperties& p = m_properties;
    const std::uint32_t chunkWidth = layout.tiled ? layout.tileWidth : layout.width;
    if (IsCCITT(p.Packing)) {
        if (p.SampleBits != 1 || p.SampleCount != 1)
            RaiseColorFormat();
        const auto t4Options = std::int32_t(m_directory->Value(ttT4Options, 0));
        // Two-dimensional rows and uncompressed mode are not decoded.
        if (p.Packing == icCCITTFax3 && (t4Options & 3) != 0)
            RaiseUnsupported(kRasterTextCompressionScheme);
        const bool reversed = p.ImageFlags.Contains(ifReversedBits);
        if (p.Packing == icCCITTFax3)
            return std::make_unique<TCCITTFax3Decoder>(t4Options, reversed, false, chunkWidth);
        return std::make_unique<TCCITTMHDecoder>(t4Options, reversed, p.Packing == icCCITTModHuffmanWord, chunkWidth);
    }
    switch (p.Packing) {
    case icNone: return nullptr;
    case icLZW: return std::make_unique<TTIFFLZWDecoder>();
    case icDeflate: return std::make_unique<TLZ77Decoder>(Z_PARTIAL_FLUSH, true);
    case icPackBits: return std::make_unique<TPackbitsRLEDecoder>();
    case icThunderScan:
        if (p.SampleBits != 4 || p.SampleCount != 1)
            RaiseColorFormat();
        return std::make_unique<TThunderDecoder>(std::int32_t(layout.RowBytes(chunkWidth)));
    case icJPEG:
        m_chunkProperties = p;
        m_chunkProperties.JpegTables = m_directory->Bytes(ttJpegTables);
        return std::make_unique<TTIFFJPEGDecoder>(m_chunkProperties);
    default: RaiseUnsupported(kRasterTextCompressionScheme);
    }
}

void TTiffReader::LoadImage(TStream& stream, TRasterTarget& target)
{
    target.Clear();
    if (!ReadImageProperties(stream, 0))
        RaiseInvalidTiff();
    TRasterRect area{0, 0, 0, 1};
    target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Preparing...");
    std::unique_ptr<TDecoder> decoder;
    try {
        const TTiffLayout layout = Layout();
        SetUpConversion();
        const TRasterPixelFormat format = m_converter.SourceModel() == cmGrayAlpha
                                              ? TRasterPixelFormat::Bits8
                                              : m_converter.PixelFormatFor(1);
        if (format == TRasterPixelFormat::Custom || format == TRasterPixelFormat::Device)
            RaiseColorFormat();
        const bool turned = m_orientation >= 5;
        const std::uint32_t width = turned ? layout.height : layout.width;
        const std::uint32_t height = turned ? layout.width : layout.height;
        if (RasterRowBytes(format, width) * height > kMaxPictureBytes)
            RaiseInvalidGraphicFmt(kRasterTextImageTooLarge, {kFormatName});
        const TRasterPalette palette = Palette();

        const bool tiled = layout.tiled;
        const bool compressed = m_properties.Packing != icNone;
        TTiffImageData data(layout, m_directory->Cardinals(tiled ? ttTileOffsets : ttStripOffsets),
                            m_directory->Cardinals(tiled ? ttTileByteCounts : ttStripByteCounts), compressed);
        decoder = MakeDecoder(layout);
        // Nothing of the picture's size is allocated before its data is known to be there.
        data.CheckDataPresent(stream, m_start, [this](std::uint64_t packed, const TTiffChunk& chunk) {
            return MostUnpacked(packed, chunk);
        });
        if (decoder)
            decoder->DecodeInit();
        target.SetPixelFormat(format);
        if (!palette.empty())
            target.SetPalette(palette);
        target.SetSize(width, height);
        area.right = int(width);
        target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
        target.Progress(TRasterProgressStage::Starting, 0, false, area, L"Transfering...");

        m_properties.StripTotal = std::uint32_t(data.Chunks().size());
        m_turnedRow.assign(m_orientation == 1 ? 0 : std::size_t(RasterRowBytes(format, layout.width)), 0);
        const std::vector<std::uint8_t*> bitmapRows =
            m_orientation == 1 ? std::vector<std::uint8_t*>() : RasterRows(target, height);
        const auto beforeDecode = [this, &data](const TTiffChunk& chunk) {
            m_properties.StripIndex = chunk.index;
            TImageProperties& c = m_chunkProperties;
            c.ImageFlags.Exclude(ifTiled);
            c.PixelWidth = chunk.width;
            c.PixelHeight = chunk.top + chunk.height;
            c.RowIndex = chunk.top;
            c.StripRows = {chunk.height};
            c.LineBytes = chunk.rowBytes;
            c.PlaneLayout = m_properties.PlaneLayout == 2 ? 2 : 1;
            c.StripIndex = chunk.index;
            c.StripTotal = std::uint32_t(data.Chunks().size());
        };
        data.Read(stream, m_start, decoder.get(), beforeDecode,
                  [&](std::uint32_t y, const std::vector<const std::uint8_t*>& planeRows) {
                      TransferRow(y, planeRows, layout, target, bitmapRows);
                      ReportRowDone(target, area, y, layout.height);
                  });
        if (decoder)
            decoder->DecodeEnd();
    } catch (...) {
        target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
        throw;
    }
    target.Progress(TRasterProgressStage::Ending, 0, false, area, L"");
}

std::uint64_t TTiffReader::MostUnpacked(std::uint64_t packedBytes, const TTiffChunk& chunk) const
{
    // Generous bounds of each scheme's best case: a 12-bit LZW code stands for at most 4096 bytes,
    // a deflate byte for about 1032, a PackBits pair for 128, a ThunderScan byte for 63 pixels of
    // 4 bits, a fax row costs at least 4 bits, and a JPEG block of 64 samples at least 2 bits.
    switch (m_properties.Packing) {
    case icNone: return packedBytes;
    case icLZW: return packedBytes * 2731;
    case icDeflate: return packedBytes * 1032 + 1024;
    case icPackBits: return packedBytes * 64;
    case icThunderScan: return packedBytes * 32;
    case icCCITTModHuffman:
    case icCCITTFax3:
    case icCCITTModHuffmanWord: return packedBytes * 2 * std::uint64_t(chunk.rowBytes);
    case icJPEG: return packedBytes * 1024 + 4096;
    default: return chunk.unpackedBytes;
    }
}

std::vector<const std::uint8_t*> TTiffReader::StraightAlpha(const std::vector<const std::uint8_t*>& planeRows,
                                                            const TTiffLayout& layout)
{
    const unsigned samples = m_properties.SampleCount;
    const unsigned alpha = m_alphaSample;
    const bool wide = layout.sampleBits == 16;
    const std::size_t bytes = wide ? 2 : 1;
    const std::uint32_t full = wide ? 0xFFFF : 0xFF;
    m_straightRows.resize(planeRows.size());
    for (std::size_t p = 0; p < planeRows.size(); ++p) {
        const std::size_t size = std::size_t(layout.width) * layout.planeSamples * bytes;
        m_straightRows[p].assign(planeRows[p], planeRows[p] + size);
    }
    // Sample s of pixel x, in host order, in the planes or the one interleaved row.
    auto at = [&](std::uint32_t x, unsigned s) -> std::uint8_t* {
        return layout.planes > 1 ? &m_straightRows[s][std::size_t(x) * bytes]
                                 : &m_straightRows[0][(std::size_t(x) * samples + s) * bytes];
    };
    auto load = [wide](const std::uint8_t* p) -> std::uint32_t {
        if (!wide)
            return *p;
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    };
    auto store = [wide](std::uint8_t* p, std::uint32_t v) {
        if (!wide) {
            *p = std::uint8_t(v);
            return;
        }
        const auto narrow = std::uint16_t(v);
        std::memcpy(p, &narrow, 2);
    };
    for (std::uint32_t x = 0; x < layout.width; ++x) {
        const std::uint32_t a = load(at(x, alpha));
        for (unsigned s = 0; s < alpha; ++s) {
            const std::uint32_t c = load(at(x, s));
            store(at(x, s), a == 0 ? 0 : std::min<std::uint32_t>(full, (c * full + a / 2) / a));
        }
    }
    std::vector<const std::uint8_t*> rows;
    for (const auto& row : m_straightRows)
        rows.push_back(row.data());
    return rows;
}

void TTiffReader::TransferRow(std::uint32_t y, std::vector<const std::uint8_t*> planeRows, const TTiffLayout& layout,
                              TRasterTarget& target, const std::vector<std::uint8_t*>& bitmapRows)
{
    m_properties.RowIndex = y;
    if (m_associatedAlpha && m_properties.SampleCount >= 2 && (layout.sampleBits == 8 || layout.sampleBits == 16) &&
        !layout.Subsampled())
        planeRows = StraightAlpha(planeRows, layout);
    if (m_orientation == 1) {
        m_converter.ConvertRow(planeRows, target.ScanLine(y), layout.width, 0xFF);
        return;
    }
    m_converter.ConvertRow(planeRows, m_turnedRow.data(), layout.width, 0xFF);
    const unsigned pixelBits = RasterPixelBits(target.PixelFormat());
    for (std::uint32_t x = 0; x < layout.width; ++x) {
        std::uint32_t outX, outY;
        OrientedPosition(m_orientation, layout.width, layout.height, x, y, outX, outY);
        CopyPixel(m_turnedRow.data(), x, bitmapRows[outY], outX, pixelBits);
    }
}

void TTiffReader::Load(TStream& stream, TRasterTarget& target)
{
    LoadReportingCutFiles(kFormatName, [&] { LoadImage(stream, target); });
}
