#include "toolkit/graphics/JpegImage.h"

#include "rtl/Stream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/JpegCodec.h"

#include <algorithm>

namespace {

[[noreturn]] void RaiseJpegError(const std::string& message)
{
    throw EInvalidGraphic(L"JPEG error: " + String(message.begin(), message.end()));
}

struct TDecodeTarget {
    TBitmap* bitmap;

    static bool Begin(void* context, int width, int height) noexcept
    {
        try {
            auto* bitmap = static_cast<TDecodeTarget*>(context)->bitmap;
            bitmap->SetPixelFormat(pf24bit);
            bitmap->SetSize(width, height);
            return bitmap->Width() == width && bitmap->Height() == height;
        } catch (...) {
            return false;
        }
    }
    static std::uint8_t* Row(void* context, int y) noexcept
    {
        try {
            return static_cast<std::uint8_t*>(static_cast<TDecodeTarget*>(context)->bitmap->ScanLine(y));
        } catch (...) {
            return nullptr;
        }
    }
};

const std::uint8_t* SourceRow(void* context, int y) noexcept
{
    return static_cast<const std::uint8_t*>(static_cast<TBitmap*>(context)->ScanLine(y));
}

}  // namespace

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::SetCompressionQuality(int quality)
{
    m_quality = std::clamp(quality, 1, 100);
}

void TJPEGImage::SetWidth(int)
{
    throw EInvalidGraphicOperation(L"Cannot change the size of a JPEG image");
}

void TJPEGImage::SetHeight(int)
{
    throw EInvalidGraphicOperation(L"Cannot change the size of a JPEG image");
}

void TJPEGImage::Assign(TPersistent* source)
{
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(source)) {
        if (jpeg == this)
            return;
        m_data = jpeg->m_data;
        m_bitmap.reset();
        if (jpeg->m_bitmap) {
            m_bitmap = std::make_unique<TBitmap>();
            m_bitmap->Assign(jpeg->m_bitmap.get());
        }
        m_width = jpeg->m_width;
        m_height = jpeg->m_height;
        m_quality = jpeg->m_quality;
        Changed(this);
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        TakeBitmap(*bitmap);
    } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        // Any other picture is drawn into a bitmap first (on white where it is transparent).
        TBitmap drawn;
        drawn.SetPixelFormat(pf24bit);
        drawn.SetSize(graphic->Width(), graphic->Height());
        drawn.Canvas()->Draw(0, 0, graphic);
        TakeBitmap(drawn);
    } else {
        TGraphic::Assign(source);
    }
}

void TJPEGImage::TakeBitmap(const TBitmap& bitmap)
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(const_cast<TBitmap*>(&bitmap));
    // JPEG holds true colour; everything else is converted once, here.
    copy->SetPixelFormat(pf24bit);
    m_width = copy->Width();
    m_height = copy->Height();
    m_bitmap = copy->Empty() ? nullptr : std::move(copy);
    m_data.clear();
    Changed(this);
}

void TJPEGImage::AssignTo(TPersistent* dest)
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
        if (TBitmap* decoded = DecodedBitmap())
            bitmap->Assign(decoded);
        else
            bitmap->SetSize(0, 0);
        return;
    }
    TGraphic::AssignTo(dest);
}

void TJPEGImage::LoadFromStream(TStream* stream)
{
    const auto size = stream->Size() - stream->Position();
    if (size <= 0)
        throw EInvalidGraphic(L"JPEG error: the data is empty");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    stream->ReadBuffer(data.data(), data.size());

    // Decoded at once, so a broken file is reported by the load and not by a later paint.
    auto bitmap = std::make_unique<TBitmap>();
    TDecodeTarget target{bitmap.get()};
    const std::string error = DecodeJpeg(data.data(), data.size(),
                                         TJpegDecodeSink{&target, &TDecodeTarget::Begin, &TDecodeTarget::Row});
    if (!error.empty())
        RaiseJpegError(error);
    m_data = std::move(data);
    m_width = bitmap->Width();
    m_height = bitmap->Height();
    m_bitmap = std::move(bitmap);
    Changed(this);
}

void TJPEGImage::SaveToStream(TStream* stream)
{
    const auto& data = CompressedData();
    if (!data.empty())
        stream->WriteBuffer(data.data(), data.size());
}

const std::vector<std::uint8_t>& TJPEGImage::CompressedData()
{
    if (m_data.empty() && m_bitmap) {
        const std::string error =
            EncodeJpeg(TJpegEncodeSource{m_bitmap.get(), m_width, m_height, &SourceRow}, m_quality, m_data);
        if (!error.empty())
            RaiseJpegError(error);
    }
    return m_data;
}

TBitmap* TJPEGImage::DecodedBitmap()
{
    if (!m_bitmap && !m_data.empty()) {
        auto bitmap = std::make_unique<TBitmap>();
        TDecodeTarget target{bitmap.get()};
        const std::string error = DecodeJpeg(m_data.data(), m_data.size(),
                                             TJpegDecodeSink{&target, &TDecodeTarget::Begin, &TDecodeTarget::Row});
        if (!error.empty())
            RaiseJpegError(error);
        m_bitmap = std::move(bitmap);
    }
    return m_bitmap.get();
}

void TJPEGImage::Draw(TCanvas* canvas, const RECT& rect)
{
    if (TBitmap* bitmap = DecodedBitmap())
        canvas->StretchDraw(rect, bitmap);
}
