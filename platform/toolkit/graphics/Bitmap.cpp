#include "toolkit/graphics/Bitmap.h"

#include "rtl/Stream.h"
#include "toolkit/graphics/BitmapCanvas.h"
#include "toolkit/graphics/BitmapFile.h"
#include "toolkit/graphics/DibSectionPool.h"

#include <algorithm>
#include <cstring>

namespace {

int BitCountOf(TPixelFormat format)
{
    static constexpr int kBits[] = {0, 1, 4, 8, 16, 16, 24, 32, 32};
    return kBits[format];
}

RGBQUAD Quad(int red, int green, int blue)
{
    return RGBQUAD{static_cast<BYTE>(blue), static_cast<BYTE>(green), static_cast<BYTE>(red), 0};
}

// Black and white; the sixteen VGA colours; those, a 6x6x6 colour cube and a grey ramp.
std::vector<RGBQUAD> DefaultColorTable(int bitCount)
{
    if (bitCount == 1)
        return {Quad(0, 0, 0), Quad(255, 255, 255)};
    std::vector<RGBQUAD> table = {
        Quad(0, 0, 0), Quad(128, 0, 0), Quad(0, 128, 0), Quad(128, 128, 0), Quad(0, 0, 128), Quad(128, 0, 128),
        Quad(0, 128, 128), Quad(128, 128, 128), Quad(192, 192, 192), Quad(255, 0, 0), Quad(0, 255, 0),
        Quad(255, 255, 0), Quad(0, 0, 255), Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255)};
    if (bitCount == 8) {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    table.push_back(Quad(r * 51, g * 51, b * 51));
        for (int i = 0; static_cast<int>(table.size()) < 256; ++i)
            table.push_back(Quad(8 + i * 10, 8 + i * 10, 8 + i * 10));
    }
    return table;
}

std::vector<RGBQUAD> PaletteColors(HPALETTE palette)
{
    const UINT count = palette ? ::GetPaletteEntries(palette, 0, 0, nullptr) : 0;
    std::vector<PALETTEENTRY> entries(count);
    if (count)
        ::GetPaletteEntries(palette, 0, count, entries.data());
    std::vector<RGBQUAD> colors;
    colors.reserve(count);
    for (const auto& entry : entries)
        colors.push_back(Quad(entry.peRed, entry.peGreen, entry.peBlue));
    return colors;
}

HPALETTE MakePalette(const std::vector<RGBQUAD>& colors)
{
    if (colors.empty())
        return nullptr;
    std::vector<std::uint8_t> buffer(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
    auto* logPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = static_cast<WORD>(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i)
        logPalette->palPalEntry[i] = PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    return ::CreatePalette(logPalette);
}

TPixelFormat ScreenPixelFormat()
{
    const TWindowDC screen(nullptr);
    const int bits = ::GetDeviceCaps(screen.Get(), BITSPIXEL) * ::GetDeviceCaps(screen.Get(), PLANES);
    switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    default: return pf32bit;
    }
}

// Wine reports every DIB section's height as positive, so a top-down one is told apart by
// inverting its top-left pixel and seeing whether the first row in memory changed.
bool IsTopDown(HBITMAP bitmap, const DIBSECTION& section)
{
    if (section.dsBmih.biHeight < 0)
        return true;
    if (section.dsBmih.biHeight == 1)
        return false;
    TOwnedDC dc(::CreateCompatibleDC(nullptr));
    const TSelectObject select(dc.Get(), bitmap);
    const auto* firstRow = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    const std::size_t bytes = (static_cast<std::size_t>(section.dsBmih.biBitCount) + 7) / 8;
    std::vector<std::uint8_t> before(firstRow, firstRow + bytes);
    ::GdiFlush();
    ::PatBlt(dc.Get(), 0, 0, 1, 1, DSTINVERT);
    ::GdiFlush();
    const bool changed = std::memcmp(before.data(), firstRow, bytes) != 0;
    ::PatBlt(dc.Get(), 0, 0, 1, 1, DSTINVERT);
    ::GdiFlush();
    return changed;
}

TDibSectionPool& SectionPool()
{
    // Never destroyed: a bitmap that a static's destructor frees at the process's end still finds it.
    static TDibSectionPool* const pool = new TDibSectionPool(
        {TBitmap::kPoolSections, TBitmap::kPoolBytes, std::size_t{1}, TBitmap::kPooledBelow});
    return *pool;
}

// The shape of the sections NewImage makes: bottom-up, 5-6-5 masks at 16 bits per pixel.
TDibShape ShapeOf(TPixelFormat format, int width, int height)
{
    return TDibShape{width, height, static_cast<WORD>(BitCountOf(format)),
                     static_cast<DWORD>(format == pf16bit ? BI_BITFIELDS : BI_RGB)};
}

[[noreturn]] void OutOfResources()
{
    throw EOutOfResources(L"Out of system resources");
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    // The canvas's DC must let go of the image and palette before they are deleted.
    m_canvas.reset();
    FreeImage();
}

void TBitmap::EmptySectionPool()
{
    SectionPool().Empty();
}

void TBitmap::FreeImage()
{
    DetachFromCanvas();
    if (m_ownSection && m_isDib && SectionPool().Give({m_handle.Get(), m_bits, ShapeOf(m_pixelFormat, m_width, m_height)}))
        m_handle.Release();
    m_handle.Reset();
    m_ownSection = false;
}

TCanvas* TBitmap::Canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<TBitmapCanvas>(this);
        m_canvas->OnChange = TNotifyEvent(this, &TBitmap::CanvasChanged);
    }
    return m_canvas.get();
}

void TBitmap::CanvasChanged(TObject*)
{
    Changed(this);
}

void TBitmap::DetachFromCanvas()
{
    if (m_canvas)
        m_canvas->DetachImage();
}

HBITMAP TBitmap::Handle()
{
    // A bitmap selected into a DC cannot be selected into another one or read by GetDIBits:
    // whoever asks for the handle gets it free; the canvas selects it again when next used.
    DetachFromCanvas();
    m_ownSection = false;  // whoever has it may keep it selected or referenced
    return m_handle.Get();
}

void TBitmap::NewImage(TPixelFormat pixelFormat, int width, int height, const std::vector<RGBQUAD>* colorTable,
                       TNewPixels pixels)
{
    if (pixelFormat == pfCustom)
        throw EInvalidGraphic(L"Invalid pixel format");
    width = std::max(width, 0);
    height = std::max(height, 0);
    DetachFromCanvas();
    if (width == 0 || height == 0) {
        FreeImage();
        m_bits = nullptr;
        m_isDib = false;
        m_width = width;
        m_height = height;
        m_pixelFormat = pixelFormat;
        return;
    }

    TOwnedBitmap image;
    void* bits = nullptr;
    const int bitCount = BitCountOf(pixelFormat);
    const TDibShape shape = ShapeOf(pixelFormat, width, height);
    const TPooledSection kept = pixelFormat == pfDevice ? TPooledSection{} : SectionPool().Take(shape);
    if (kept.Bitmap) {
        image.Reset(kept.Bitmap);
        bits = kept.Bits;
        if (pixels == npFilled)
            std::memset(bits, 0, shape.Bytes());  // as a fresh section is, up to the rows' padding
    } else if (pixelFormat == pfDevice) {
        const TWindowDC screen(nullptr);
        image.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
    } else {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header.biSize = sizeof(info.header);
        info.header.biWidth = width;
        info.header.biHeight = height;  // bottom-up, as BMP files store rows
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(bitCount);
        info.header.biCompression = pixelFormat == pf16bit ? BI_BITFIELDS : BI_RGB;
        if (pixelFormat == pf16bit) {
            const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
            std::memcpy(info.colors, masks, sizeof(masks));
        } else if (bitCount <= 8) {
            const std::size_t size = std::size_t{1} << bitCount;
            std::vector<RGBQUAD> table;
            if (colorTable && !colorTable->empty())
                table = *colorTable;
            else if (std::vector<RGBQUAD> fromPalette = PaletteColors(m_palette.Get());
                     !fromPalette.empty() && fromPalette.size() <= size)
                table = std::move(fromPalette);
            else
                table = DefaultColorTable(bitCount);
            table.resize(size, Quad(0, 0, 0));
            std::copy(table.begin(), table.end(), info.colors);
            info.header.biClrUsed = static_cast<DWORD>(size);
        }
        // A section of RGB colours needs no device context; asking for the screen's costs a trip
        // through the window manager for every picture (a skin's forty show it at loading).
        image.Reset(::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                       nullptr, 0));
    }
    if (!image)
        OutOfResources();

    TOwnedBitmap previous = std::exchange(m_handle, std::move(image));
    const int previousWidth = m_width;
    const int previousHeight = m_height;
    const TPooledSection previousSection{previous.Get(), m_bits, ShapeOf(m_pixelFormat, previousWidth, previousHeight)};
    const bool previousOwn = m_ownSection && m_isDib;
    m_ownSection = pixelFormat != pfDevice;
    m_bits = bits;
    m_isDib = pixelFormat != pfDevice;
    m_topDown = false;
    m_stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    m_width = width;
    m_height = height;
    m_pixelFormat = pixelFormat;
    if (pixels == npFilled || pixelFormat == pfDevice) {
        // Filled through the canvas's own DC: selecting a device bitmap into a DC costs a trip
        // through the system each time (~0.1 ms under Wine, dozens of new images at a skinned
        // window's first paint), and the canvas would select it for the first drawing anyway.
        const COLORREF fill = m_canvas ? static_cast<COLORREF>(ColorToRGB(m_canvas->Brush()->Color())) : RGB(255, 255, 255);
        const HDC dc = Canvas()->Handle();
        TOwnedBrush brush(::CreateSolidBrush(fill));
        const RECT all{0, 0, width, height};
        ::FillRect(dc, &all, brush.Get());
        if (previous && previousWidth > 0 && previousHeight > 0) {
            TOwnedDC previousDC(::CreateCompatibleDC(nullptr));
            const TSelectObject selectPrevious(previousDC.Get(), previous.Get());
            ::BitBlt(dc, 0, 0, std::min(width, previousWidth), std::min(height, previousHeight), previousDC.Get(), 0,
                     0, SRCCOPY);
        }
    }
    ::GdiFlush();
    if (previousOwn && SectionPool().Give(previousSection))
        previous.Release();
}

void TBitmap::AdoptHandle(HBITMAP bitmap)
{
    FreeImage();
    m_handle.Reset(bitmap);
    DIBSECTION section{};
    if (::GetObjectW(bitmap, sizeof(section), &section) == static_cast<int>(sizeof(section)) && section.dsBm.bmBits) {
        const auto& header = section.dsBmih;
        m_isDib = true;
        m_bits = section.dsBm.bmBits;
        m_width = header.biWidth;
        m_height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        m_topDown = IsTopDown(bitmap, section);
        m_stride = ((static_cast<std::size_t>(m_width) * header.biBitCount + 31) / 32) * 4;
        const bool fields = header.biCompression == BI_BITFIELDS;
        switch (header.biBitCount) {
        case 1: m_pixelFormat = pf1bit; break;
        case 4: m_pixelFormat = pf4bit; break;
        case 8: m_pixelFormat = pf8bit; break;
        case 16:
            m_pixelFormat = !fields || section.dsBitfields[0] == 0x7C00 ? pf15bit
                            : section.dsBitfields[0] == 0xF800          ? pf16bit
                                                                        : pfCustom;
            break;
        case 24: m_pixelFormat = pf24bit; break;
        case 32: m_pixelFormat = !fields || section.dsBitfields[0] == 0xFF0000 ? pf32bit : pfCustom; break;
        default: m_pixelFormat = pfCustom; break;
        }
    } else {
        BITMAP info{};
        ::GetObjectW(bitmap, sizeof(info), &info);
        m_isDib = false;
        m_bits = nullptr;
        m_width = info.bmWidth;
        m_height = info.bmHeight;
        m_topDown = false;
        m_stride = 0;
        m_pixelFormat = pfDevice;
    }
}

void TBitmap::ClearImage()
{
    FreeImage();
    m_palette.Reset();
    m_bits = nullptr;
    m_isDib = false;
    m_width = 0;
    m_height = 0;
    m_pixelFormat = pfDevice;
}

void TBitmap::SetHandle(HBITMAP bitmap)
{
    if (bitmap && bitmap == m_handle.Get())
        return;
    if (bitmap)
        AdoptHandle(bitmap);
    else
        ClearImage();
    Changed(this);
}

HBITMAP TBitmap::ReleaseHandle()
{
    DetachFromCanvas();
    HBITMAP bitmap = m_handle.Release();
    m_ownSection = false;
    ClearImage();
    Changed(this);
    return bitmap;
}

void TBitmap::DibNeeded()
{
    if (m_handle && !m_isDib)
        NewImage(ScreenPixelFormat(), m_width, m_height, nullptr);
}

void TBitmap::SetHandleType(TBitmapHandleType handleType)
{
    if (handleType == HandleType())
        return;
    if (handleType == bmDIB)
        DibNeeded();
    else
        NewImage(pfDevice, m_width, m_height, nullptr);
    Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat pixelFormat)
{
    if (pixelFormat == m_pixelFormat)
        return;
    NewImage(pixelFormat, m_width, m_height, nullptr);
    Changed(this);
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    const std::vector<RGBQUAD> table = ColorTable();  // a resized palette image keeps its colours
    NewImage(m_pixelFormat, width, height, &table);
    Changed(this);
}

void TBitmap::SetMonochrome(bool monochrome)
{
    if (monochrome != Monochrome())
        SetPixelFormat(monochrome ? pf1bit : pfDevice);
}

void* TBitmap::ScanLine(int y)
{
    if (y < 0 || y >= m_height || !m_handle)
        throw EInvalidGraphic(L"Scan line index out of range");
    DibNeeded();
    ::GdiFlush();  // GDI may still be drawing into the pixels
    const std::size_t row = m_topDown ? static_cast<std::size_t>(y) : static_cast<std::size_t>(m_height - 1 - y);
    return static_cast<std::uint8_t*>(m_bits) + row * m_stride;
}

TColor TBitmap::TransparentColor()
{
    if (m_transparentMode == tmFixed && m_transparentColor != clDefault)
        return m_transparentColor;
    if (Empty() || !m_handle)
        return clDefault;
    return Canvas()->Pixels(0, m_height - 1);
}

void TBitmap::SetTransparentColor(TColor color)
{
    if (color == m_transparentColor)
        return;
    m_transparentMode = color == clDefault ? tmAuto : tmFixed;
    m_transparentColor = color;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode mode)
{
    if (mode == m_transparentMode)
        return;
    if (mode == tmAuto)
        SetTransparentColor(clDefault);
    else
        SetTransparentColor(TransparentColor());
}

HPALETTE TBitmap::GetPalette()
{
    if (!m_palette && m_isDib && BitCountOf(m_pixelFormat) <= 8)
        m_palette.Reset(MakePalette(ColorTable()));
    return m_palette.Get();
}

void TBitmap::SetPalette(HPALETTE palette)
{
    if (palette == m_palette.Get())
        return;
    DetachFromCanvas();
    m_palette.Reset(palette);
    if (palette && m_isDib && BitCountOf(m_pixelFormat) <= 8) {
        std::vector<RGBQUAD> colors = PaletteColors(palette);
        colors.resize(std::min<std::size_t>(colors.size(), std::size_t{1} << BitCountOf(m_pixelFormat)));
        if (!colors.empty())
            ::SetDIBColorTable(Canvas()->Handle(), 0, static_cast<UINT>(colors.size()), colors.data());
    }
    Changed(this);
}

std::vector<RGBQUAD> TBitmap::ColorTable()
{
    if (!m_isDib || BitCountOf(m_pixelFormat) > 8)
        return {};
    std::vector<RGBQUAD> colors(std::size_t{1} << BitCountOf(m_pixelFormat));
    const UINT got = ::GetDIBColorTable(Canvas()->Handle(), 0, static_cast<UINT>(colors.size()), colors.data());
    colors.resize(got);
    return colors;
}

void TBitmap::SetColorTable(const std::vector<RGBQUAD>& entries)
{
    SetPalette(MakePalette(entries));
}

void TBitmap::Assign(TPersistent* source)
{
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (!bitmap) {
        TGraphic::Assign(source);
        return;
    }
    if (bitmap == this)
        return;
    if (bitmap->Empty() || !bitmap->m_handle) {
        NewImage(bitmap->m_pixelFormat, bitmap->m_width, bitmap->m_height, nullptr);
        m_palette.Reset(MakePalette(PaletteColors(bitmap->m_palette.Get())));
    } else if (bitmap->m_isDib && bitmap->m_pixelFormat != pfCustom) {
        LoadDib(bitmap->SaveDib());
        if (BitCountOf(m_pixelFormat) > 8)
            m_palette.Reset(MakePalette(PaletteColors(bitmap->m_palette.Get())));
    } else {
        FreeImage();
        m_width = m_height = 0;
        NewImage(bitmap->m_isDib ? pf32bit : pfDevice, bitmap->m_width, bitmap->m_height, nullptr);
        ::BitBlt(Canvas()->Handle(), 0, 0, m_width, m_height, bitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
    m_transparentColor = bitmap->m_transparentColor;
    m_transparentMode = bitmap->m_transparentMode;
    TGraphic::SetTransparent(bitmap->Transparent());
    Changed(this);
}

TDibImage TBitmap::SaveDib()
{
    DibNeeded();
    ::GdiFlush();
    TDibImage image;
    image.width = m_width;
    image.height = m_height;
    image.bitCount = BitCountOf(m_pixelFormat);
    if (m_pixelFormat == pf16bit) {
        image.redMask = 0xF800;
        image.greenMask = 0x07E0;
        image.blueMask = 0x001F;
    }
    for (const RGBQUAD& color : ColorTable()) {
        std::uint32_t entry = 0;
        std::memcpy(&entry, &color, sizeof(entry));
        image.colorTable.push_back(entry & 0x00FFFFFF);
    }
    image.pixels.resize(image.Stride() * m_height);
    for (int y = 0; y < m_height; ++y) {
        // File rows go bottom-up; ScanLine counts from the top.
        std::memcpy(image.pixels.data() + image.Stride() * y, ScanLine(m_height - 1 - y), image.Stride());
    }
    return image;
}

void TBitmap::LoadDib(const TDibImage& image, const std::uint8_t* rows, bool topDown)
{
    TPixelFormat format = pf32bit;
    switch (image.bitCount) {
    case 1: format = pf1bit; break;
    case 4: format = pf4bit; break;
    case 8: format = pf8bit; break;
    case 16: format = image.redMask == 0xF800 ? pf16bit : pf15bit; break;
    case 24: format = pf24bit; break;
    default: break;
    }
    std::vector<RGBQUAD> table(image.colorTable.size());
    std::memcpy(table.data(), image.colorTable.data(), table.size() * sizeof(RGBQUAD));
    FreeImage();  // nothing of the old image is to be copied over
    m_palette.Reset();
    m_width = m_height = 0;
    const std::size_t stride = image.Stride();
    const std::size_t bytes = stride * static_cast<std::size_t>(std::max(image.height, 0));
    // Every byte is written below when the rows cover the image: filling it first would be wasted.
    const bool covered = rows || image.pixels.size() >= bytes;
    NewImage(format, image.width, image.height, &table, covered ? npUnfilled : npFilled);
    if (!m_bits)
        return;
    if (!rows) {
        std::memcpy(m_bits, image.pixels.data(), std::min(image.pixels.size(), m_stride * m_height));
        return;
    }
    auto* bits = static_cast<std::uint8_t*>(m_bits);
    if (!topDown) {
        std::memcpy(bits, rows, bytes);
        return;
    }
    for (int y = 0; y < image.height; ++y)
        std::memcpy(bits + stride * static_cast<std::size_t>(y), rows + stride * static_cast<std::size_t>(image.height - 1 - y),
                    stride);
}

void TBitmap::LoadFromStream(TStream* stream)
{
    std::vector<std::uint8_t> data(kBitmapFilePrefix);
    try {
        stream->ReadBuffer(data.data(), data.size());
        data.resize(BitmapHeadersSize(data.data()));
        stream->ReadBuffer(data.data() + kBitmapFilePrefix, data.size() - kBitmapFilePrefix);
        const std::size_t headers = data.size();
        const std::size_t total = std::max(headers, BitmapFileSize(data.data(), headers));
        // A forged size must not make us allocate what the stream cannot fill.
        if (static_cast<std::int64_t>(total - headers) > stream->Size() - stream->Position())
            throw EReadError(L"");
        data.resize(total);
        stream->ReadBuffer(data.data() + headers, data.size() - headers);
    } catch (const EReadError&) {
        throw EInvalidGraphic(L"Bitmap image is not valid: the data ends early");
    }
    LoadFromBmpBytes(data.data(), data.size());
}

void TBitmap::LoadFromBmpBytes(const std::uint8_t* data, std::size_t size)
{
    const TBitmapFileRows file = DecodeBitmapFileRows(data, size);
    LoadDib(file.image, file.rows, file.topDown);
    Changed(this);
}

void TBitmap::SaveToStream(TStream* stream)
{
    if (Empty() || !m_handle)
        return;
    const std::vector<std::uint8_t> file = EncodeBitmapFile(SaveDib());
    stream->WriteBuffer(file.data(), file.size());
}

void TBitmap::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette)
{
    if (format != CF_BITMAP || !data)
        throw EInvalidGraphic(L"Unsupported clipboard format");
    // The clipboard keeps its bitmap: we take a copy as a DIB section.
    HBITMAP copy = static_cast<HBITMAP>(::CopyImage(data, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!copy)
        OutOfResources();
    AdoptHandle(copy);
    m_palette.Reset(MakePalette(PaletteColors(palette)));
    Changed(this);
}

void TBitmap::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette)
{
    format = CF_BITMAP;
    // Free of the canvas first: a device bitmap selected into a DC cannot be copied. The copy is
    // the clipboard's; the image stays ours alone.
    DetachFromCanvas();
    data = m_handle ? ::CopyImage(m_handle.Get(), IMAGE_BITMAP, 0, 0, 0) : nullptr;
    palette = MakePalette(PaletteColors(m_palette.Get()));
}

void TBitmap::Draw(TCanvas* canvas, const RECT& rect)
{
    if (Empty() || !m_handle)
        return;
    HDC target = canvas->Handle();
    HDC source = Canvas()->Handle();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (Transparent()) {
        ::TransparentBlt(target, rect.left, rect.top, width, height, source, 0, 0, m_width, m_height,
                         static_cast<UINT>(ColorToRGB(TransparentColor())));
    } else {
        ::StretchBlt(target, rect.left, rect.top, width, height, source, 0, 0, m_width, m_height,
                     canvas->CopyMode());
    }
}
