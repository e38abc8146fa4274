#include "codecs/raster/TIFFJPEGDecoder.h"

#include "codecs/raster/JpegStripSession.h"
#include "codecs/raster/RasterErrors.h"

#include <algorithm>

namespace {

const wchar_t* const kTextStripSize = L"Improper JPEG strip/tile size.";
const wchar_t* const kTextComponentCount = L"Improper JPEG component count.";
const wchar_t* const kTextPrecision = L"Improper JPEG data precision.";
const wchar_t* const kTextSampling = L"Improper JPEG sampling factors.";
const wchar_t* const kTextFractional = L"Fractional JPEG scanline unsupported.";
const wchar_t* const kTextBogusTables = L"Bogus JPEG tables field.";

String Widen(const std::string& text)
{
    return String(text.begin(), text.end());
}

unsigned DivideUp(unsigned value, unsigned divisor)
{
    return divisor ? (value + divisor - 1) / divisor : value;
}

}  // namespace

TTIFFJPEGDecoder::TTIFFJPEGDecoder(const TImageProperties& properties) : m_properties(properties) {}

TTIFFJPEGDecoder::~TTIFFJPEGDecoder()
{
    JpegSessionDestroy(m_session);
}

void TTIFFJPEGDecoder::CollectWarning(void* context, const char* message) noexcept
{
    try {
        static_cast<TTIFFJPEGDecoder*>(context)->m_warnings.emplace_back(message);
    } catch (...) {
        // Out of memory for a warning text: the warning is lost, decoding is not.
    }
}

void TTIFFJPEGDecoder::ReportWarnings()
{
    std::vector<std::string> warnings;
    warnings.swap(m_warnings);
    if (OnWarning)
        for (const std::string& warning : warnings)
            OnWarning(Widen(warning));
}

void TTIFFJPEGDecoder::Check(int status)
{
    ReportWarnings();
    if (status != 0)
        RaiseInvalidGraphicFmt(L"JPEG error #%d", {status});
}

void TTIFFJPEGDecoder::DecodeInit()
{
    if (!m_session)
        m_session = JpegSessionCreate(&TTIFFJPEGDecoder::CollectWarning, this);
    if (!m_session)
        throw EOutOfMemory(L"Out of memory");
    const auto& sampling = m_properties.ChromaSubsampling;
    m_horzSampling = sampling.size() >= 2 ? sampling[0] : 1;
    m_vertSampling = sampling.size() >= 2 ? sampling[1] : 1;
    const auto& tables = m_properties.JpegTables;
    if (!tables.empty()) {
        bool tablesOnly = false;
        Check(JpegSessionReadTables(m_session, tables.data(), tables.size(), &tablesOnly));
        if (!tablesOnly)
            RaiseCompressionError(kTextBogusTables);
    }
}

void TTIFFJPEGDecoder::Decode(const void*& source, void*& dest, std::int32_t packedSize, std::int32_t unpackedSize)
{
    if (!m_session)
        DecodeInit();
    TJpegFrameInfo frame{};
    Check(JpegSessionReadHeader(m_session, static_cast<const std::uint8_t*>(source), std::size_t(std::max(packedSize, 0)),
                                &frame));

    const TImageProperties& p = m_properties;
    unsigned width, height;
    if (p.ImageFlags.Contains(ifTiled)) {
        width = p.TileCols;
        height = p.PixelHeight;
    } else {
        width = p.PixelWidth;
        height = p.PixelHeight > p.RowIndex ? p.PixelHeight - p.RowIndex : 0;
        if (!p.StripRows.empty())
            height = std::min(height, p.StripRows.front());
    }
    m_rowBytes = std::int32_t(p.LineBytes);
    if (p.PlaneLayout == 2 && p.StripIndex == p.StripTotal) {
        width = DivideUp(width, m_horzSampling);
        height = DivideUp(height, m_vertSampling);
    }

    if (frame.width != width || frame.height != height)
        RaiseCompressionError(kTextStripSize);
    const int components = p.PlaneLayout == 1 ? p.SampleCount : 1;
    if (frame.components != components)
        RaiseCompressionError(kTextComponentCount);
    if (frame.precision != p.SampleBits)
        RaiseCompressionError(kTextPrecision);
    const bool samplingFits = p.PlaneLayout == 1
        ? frame.firstHorzSampling == m_horzSampling && frame.firstVertSampling == m_vertSampling && frame.othersOneByOne
        : frame.firstHorzSampling == 1 && frame.firstVertSampling == 1;
    if (!samplingFits)
        RaiseCompressionError(kTextSampling);

    std::size_t outputRowBytes = 0;
    Check(JpegSessionStart(m_session, p.ColorModel == cmYCbCr, &outputRowBytes));
    try {
        if (m_rowBytes <= 0 || unpackedSize % m_rowBytes != 0)
            RaiseCompressionError(kTextFractional);
        // libjpeg writes whole scan lines of its own width: a scratch row keeps it inside its buffer
        // whatever the file says about its rows.
        std::vector<std::uint8_t> scanLine(outputRowBytes);
        const std::size_t copied = std::min<std::size_t>(outputRowBytes, std::size_t(m_rowBytes));
        auto* row = static_cast<std::uint8_t*>(dest);
        for (std::int32_t rows = unpackedSize / m_rowBytes; rows > 0; --rows, row += m_rowBytes) {
            unsigned got = 0;
            Check(JpegSessionReadRow(m_session, scanLine.data(), &got));
            if (got == 0)
                break;
            std::copy_n(scanLine.data(), copied, row);
        }
    } catch (...) {
        JpegSessionFinish(m_session);
        m_warnings.clear();
        throw;
    }
    Check(JpegSessionFinish(m_session));
}

void TTIFFJPEGDecoder::DecodeEnd()
{
    JpegSessionDestroy(m_session);
    m_session = nullptr;
}
