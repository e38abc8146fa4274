#include "skin/shell/ShellRowIcons.h"

TskRowIcons::TskRowIcons(HIMAGELIST images) : m_images(images), m_dc(::CreateCompatibleDC(nullptr))
{
    int width = 0, height = 0;
    if (images && ::ImageList_GetIconSize(images, &width, &height))
        m_size = {width, height};
    m_standIn.Reset(::ImageList_Create(m_size.cx, m_size.cy, ILC_COLOR32 | ILC_MASK, 0, 1));
}

HBITMAP TskRowIcons::Picture(int index, UINT style, COLORREF background)
{
    const TKey key{index, style, background};
    if (auto found = m_pictures.find(key); found != m_pictures.end())
        return found->second.Get();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_size.cx;
    info.bmiHeader.biHeight = -m_size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    TOwnedBitmap picture(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture)
        return nullptr;
    {
        TSelectObject selected(m_dc.Get(), picture.Get());
        // No picture for an index the images do not hold (yet): the system's lists grow.
        if (!::ImageList_DrawEx(m_images, index, m_dc.Get(), 0, 0, m_size.cx, m_size.cy, background, CLR_DEFAULT, style))
            return nullptr;
    }
    return m_pictures.emplace(key, std::move(picture)).first->second.Get();
}

void TskRowIcons::Draw(HDC dc, int x, int y, int index, UINT style, COLORREF background)
{
    if (!m_images || index < 0)
        return;
    if (background == CLR_NONE || !m_dc) {
        ::ImageList_DrawEx(m_images, index, dc, x, y, 0, 0, background, CLR_DEFAULT, style);
        return;
    }
    if (HBITMAP picture = Picture(index, style, background)) {
        TSelectObject selected(m_dc.Get(), picture);
        ::BitBlt(dc, x, y, m_size.cx, m_size.cy, m_dc.Get(), 0, 0, SRCCOPY);
    }
}
