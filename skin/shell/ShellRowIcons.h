#pragma once
// The rows' icons of the file list, drawn from pictures of our own. Every draw from an image list
// onto a window makes a screen-compatible bitmap under Wine and asks the server about the display
// devices (about half a millisecond an icon, a page shows dozens), while a folder shows only a
// handful of distinct icons. So the list window gets an empty stand-in list of the same icon size
// (its layout and its draw, which fails at once, are unchanged) and each row's icon is copied after
// the window drew the row, from a picture made once per icon, draw style and background by the
// image list's own draw: the pixels are the ones the window's draw would give.
#include "toolkit/objects/Owned.h"

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <tuple>

class TskRowIcons {
public:
    // The images stay the caller's (the system's lists are shared, never destroyed here).
    explicit TskRowIcons(HIMAGELIST images);
    TskRowIcons(const TskRowIcons&) = delete;
    TskRowIcons& operator=(const TskRowIcons&) = delete;

    HIMAGELIST Images() const { return m_images; }
    // The list to hand the window: empty, of the images' icon size.
    HIMAGELIST StandIn() const { return m_standIn.Get(); }
    // Draws what ImageList_DrawEx(images, index, dc, x, y, 0, 0, background, CLR_DEFAULT, style)
    // draws. A background of CLR_NONE (the picture would depend on what lies below) is drawn
    // straight from the images.
    void Draw(HDC dc, int x, int y, int index, UINT style, COLORREF background);
    // The images at an index may have changed (the system's icons were refreshed).
    void Clear() { m_pictures.clear(); }
    int PictureCount() const { return static_cast<int>(m_pictures.size()); }

private:
    using TKey = std::tuple<int, UINT, COLORREF>;  // index, style, background
    HBITMAP Picture(int index, UINT style, COLORREF background);

    HIMAGELIST m_images;
    TOwnedImageList m_standIn;
    TOwnedDC m_dc;
    SIZE m_size{};
    std::map<TKey, TOwnedBitmap> m_pictures;
};
