#include "skin/form/FrameBorderImages.h"

#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"

#include <windows.h>

namespace {

// A plain copy: the working image takes the clean one's size and every pixel of it.
TBitmap& CopyImage(TBitmap& clean, TBitmap& working)
{
    working.SetSize(clean.Width(), clean.Height());
    if (!clean.Empty())
        ::BitBlt(working.Canvas()->Handle(), 0, 0, clean.Width(), clean.Height(), clean.Canvas()->Handle(), 0, 0,
                 SRCCOPY);
    return working;
}

}  // namespace

TskFrameBorderImages::TskFrameBorderImages()
    : m_top(std::make_unique<TBitmap>()),
      m_bottom(std::make_unique<TBitmap>()),
      m_cleanTop(std::make_unique<TBitmap>()),
      m_cleanLeft(std::make_unique<TBitmap>()),
      m_cleanRight(std::make_unique<TBitmap>()),
      m_cleanBottom(std::make_unique<TBitmap>())
{
}

TskFrameBorderImages::~TskFrameBorderImages() = default;

void TskFrameBorderImages::Prepare(const TKey& key, const TDraw& draw)
{
    if (!m_drawn || !(*m_drawn == key)) {
        m_drawn.reset();  // a drawing that raises leaves no key behind
        draw(*m_cleanLeft, *m_cleanTop, *m_cleanRight, *m_cleanBottom);
        m_drawn = std::make_unique<TKey>(key);
    }
}

TBitmap& TskFrameBorderImages::DrawableTop()
{
    return CopyImage(*m_cleanTop, *m_top);
}

TBitmap& TskFrameBorderImages::DrawableBottom()
{
    return CopyImage(*m_cleanBottom, *m_bottom);
}
