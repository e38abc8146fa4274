#include "skin/pixels/SkBitmap.h"

#include "skin/pixels/AlphaPixels.h"
#include "skin/pixels/GdiGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Clipboard.h"
#include "toolkit/graphics/Graphic.h"
#include "toolkit/graphics/Picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Never destroyed: the application, a static made before this list, frees the bitmaps its forms
// hold after the program's statics made later have gone.
std::vector<TskBitmap*>& Registry()
{
    static auto* registry = new std::vector<TskBitmap*>;
    return *registry;
}

void Register(TskBitmap* bitmap)
{
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), bitmap) == r.end())
        r.push_back(bitmap);
}

void Unregister(TskBitmap* bitmap) { std::erase(Registry(), bitmap); }

constexpr std::uint32_t kFuchsia = 0x00FF00FF;

}  // namespace

TskBitmap::TskBitmap() = default;

TskBitmap::~TskBitmap()
{
    Unregister(this);
    if (m_canvas)
        m_canvas->SetHandle(nullptr);
    Clear();
}

void TskBitmap::Clear()
{
    if (m_dc && m_originalBitmap)
        ::SelectObject(m_dc.Get(), m_originalBitmap);  // the DIB must leave the DC before either goes
    m_originalBitmap = nullptr;
    m_dc.Reset();
    m_dib.Reset();
    m_bits = nullptr;
    m_width = m_height = 0;
}

void TskBitmap::SetSize(int width, int height)
{
    width = std::abs(width);
    height = std::abs(height);
    if (width == 0 || height == 0 || (width == m_width && height == m_height && m_dib))
        return;
    if (m_canvas)
        m_canvas->SetHandle(nullptr);
    Clear();

    BITMAPINFO info = TopDownDibInfo(width, height, 32);
    void* bits = nullptr;
    TOwnedBitmap dib(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || !bits)
        throw EOutOfResources(L"Can't allocate the DIB handle");
    TOwnedDC dc(::CreateCompatibleDC(nullptr));
    if (!dc)
        throw EOutOfResources(L"Can't create compatible DC");
    const HGDIOBJ original = ::SelectObject(dc.Get(), dib.Get());
    if (!original || original == HGDI_ERROR)
        throw EOutOfResources(L"Can't bslect an object into DC");

    m_dib = std::move(dib);
    m_dc = std::move(dc);
    m_originalBitmap = original;
    m_bits = static_cast<std::uint32_t*>(bits);
    m_width = width;
    m_height = height;
    Register(this);
    if (m_canvas)
        m_canvas->SetHandle(m_dc.Get());
}

TCanvas* TskBitmap::Canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<TCanvas>();
        m_canvas->SetHandle(m_dc.Get());
    }
    return m_canvas.get();
}

void TskBitmap::SetPixel(int x, int y, std::uint32_t value) { AlphaPixels::SetPixel(Pixels(), x, y, value); }

void TskBitmap::SetAlpha(BYTE value) { AlphaPixels::SetAlpha(Pixels(), value); }

void TskBitmap::CheckAlpha() { m_alpha = AlphaPixels::HasPartialAlpha(Pixels()); }

void TskBitmap::Draw(TCanvas* canvas, int x, int y) { DrawToDC(canvas->Handle(), x, y); }

void TskBitmap::DrawToDC(HDC dc, int x, int y) { DrawRectToDC(dc, x, y, {0, 0, m_width, m_height}); }

void TskBitmap::DrawRectToDC(HDC dc, int x, int y, const RECT& source)
{
    StretchToDC(dc, {x, y, x + (source.right - source.left), y + (source.bottom - source.top)}, source);
}

void TskBitmap::StretchToDC(HDC dc, const RECT& dest, const RECT& source)
{
    if (Empty())
        return;
    if (TskBitmap* target = FindBitmapByDC(dc)) {
        POINT origin{};
        ::GetWindowOrgEx(dc, &origin);
        StretchTo(target, {dest.left - origin.x, dest.top - origin.y, dest.right - origin.x, dest.bottom - origin.y}, source);
        return;
    }
    const int width = dest.right - dest.left, height = dest.bottom - dest.top;
    if (m_alpha) {
        if (width <= 0 || height <= 0)
            return;
        // Blend over what the DC shows: fetch it, blend in memory, put it back.
        TskBitmap under;
        under.SetSize(width, height);
        ::BitBlt(under.DC(), 0, 0, width, height, dc, dest.left, dest.top, SRCCOPY);
        StretchTo(&under, {0, 0, width, height}, source);
        ::BitBlt(dc, dest.left, dest.top, width, height, under.DC(), 0, 0, SRCCOPY);
        return;
    }
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, dest.left, dest.top, width, height, m_dc.Get(), source.left, source.top, source.right - source.left,
                 source.bottom - source.top, SRCCOPY);
}

void TskBitmap::DrawTo(TskBitmap* target, int x, int y) { DrawRectTo(target, x, y, {0, 0, m_width, m_height}); }

void TskBitmap::DrawRectTo(TskBitmap* target, int x, int y, const RECT& source)
{
    StretchTo(target, {x, y, x + (source.right - source.left), y + (source.bottom - source.top)}, source);
}

void TskBitmap::StretchTo(TskBitmap* target, const RECT& dest, const RECT& source)
{
    if (!target)
        return;
    AlphaPixels::StretchPixels(Pixels(), target->Pixels(), ToSkinRect(dest), ToSkinRect(source), m_alpha);
}

void TskBitmap::DrawGraphic(TGraphic* graphic, const RECT& rect)
{
    if (Empty() || !graphic)
        return;
    TBitmap work;
    work.SetPixelFormat(pf32bit);
    work.SetSize(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        std::fill_n(static_cast<std::uint32_t*>(work.ScanLine(y)), m_width, kFuchsia);
    work.Canvas()->StretchDraw(rect, graphic);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(work.ScanLine(y));
        for (int x = 0; x < m_width; ++x)
            if ((row[x] & 0x00FFFFFF) != kFuchsia)
                SetPixel(x, y, row[x]);
    }
}

void TskBitmap::CopyFromDC(HDC source, int width, int height)
{
    SetSize(width, height);
    if (Empty())
        return;
    ::BitBlt(m_dc.Get(), 0, 0, m_width, m_height, source, 0, 0, SRCCOPY);
    SetAlpha(255);
}

void TskBitmap::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TskBitmap*>(source)) {
        if (other->Empty())
            return;  // nothing to read from a bitmap without pixels
        SetSize(other->Width(), other->Height());
        if (!Empty())
            std::memcpy(m_bits, other->Bits(), static_cast<std::size_t>(m_width) * m_height * 4);
        m_alpha = other->Alpha();
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        if (bitmap->PixelFormat() == pf32bit && bitmap->HandleType() == bmDIB) {
            SetSize(bitmap->Width(), bitmap->Height());
            if (Empty())
                return;
            for (int y = 0; y < m_height; ++y)
                std::memcpy(ScanLine(y), bitmap->ScanLine(y), static_cast<std::size_t>(m_width) * 4);
            CheckAlpha();
            return;
        }
        CopyFromDC(bitmap->Canvas()->Handle(), bitmap->Width(), bitmap->Height());
        return;
    }
    if (auto* picture = dynamic_cast<TPicture*>(source)) {
        if (auto* bitmap = dynamic_cast<TBitmap*>(picture->Graphic())) {
            CopyFromDC(bitmap->Canvas()->Handle(), bitmap->Width(), bitmap->Height());  // whatever its format
            return;
        }
        source = picture->Graphic();
        if (!source)
            return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        SetSize(graphic->Width(), graphic->Height());
        if (Empty())
            return;
        DrawGraphic(graphic, {0, 0, m_width, m_height});
        SetAlpha(255);
        return;
    }
    TPersistent::Assign(source);
}

void TskBitmap::AssignTo(TPersistent* dest)
{
    if (auto* clipboard = dynamic_cast<TClipboard*>(dest)) {
        TBitmap copy;
        AssignTo(&copy);
        clipboard->Assign(&copy);
        return;
    }
    TBitmap* bitmap = dynamic_cast<TBitmap*>(dest);
    if (auto* picture = dynamic_cast<TPicture*>(dest))
        bitmap = picture->Bitmap();
    if (!bitmap) {
        TPersistent::AssignTo(dest);
        return;
    }
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(m_width, m_height);
    Draw(bitmap->Canvas(), 0, 0);
}

TskBitmap* TskBitmap::FindBitmapByDC(HDC dc)
{
    if (!dc)
        return nullptr;
    for (TskBitmap* bitmap : Registry())
        if (bitmap->DC() == dc)
            return bitmap;
    return nullptr;
}

void AlphaFromMask(TskBitmap* bitmap, TskBitmap* mask)
{
    if (bitmap && mask)
        AlphaPixels::AlphaFromMask(bitmap->Pixels(), mask->Pixels());
}
