#pragma once
// The four border images of the skinned frame (top, left, right, bottom), on which a paint draws the
// frame objects before putting them on the window. Drawing them from the skin's picture stretches and
// tiles its parts to the form's size, the dearest step of a frame paint; at an unchanged picture and
// layout it gives the same pixels again. So the drawn images are kept clean; a paint draws objects
// only on a copy of the top or bottom image (the frame's objects sit there), and puts the side images,
// and a top or bottom one without objects, on the window as they are: copying an image costs about
// as much as putting it on the window.
#include "rtl/Types.h"

#include <functional>
#include <memory>

class TBitmap;

class TskFrameBorderImages {
public:
    // What the clean images depend on besides the skin itself (a new skin makes a new set).
    struct TKey {
        const TBitmap* Source = nullptr;
        int Width = 0, Height = 0;  // the form's
        TPoint LT, RT, LB, RB;
        TRect ClientRect;
        int PictureWidth = 0, PictureHeight = 0;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    // Draws the clean images: left, top, right, bottom.
    using TDraw = std::function<void(TBitmap& left, TBitmap& top, TBitmap& right, TBitmap& bottom)>;

    TskFrameBorderImages();
    ~TskFrameBorderImages();

    // Draws the clean images when key differs from the last one drawn.
    void Prepare(const TKey& key, const TDraw& draw);
    // The clean images, to be put on the window as they are: never drawn on.
    TBitmap& Top() const { return *m_cleanTop; }
    TBitmap& Left() const { return *m_cleanLeft; }
    TBitmap& Right() const { return *m_cleanRight; }
    TBitmap& Bottom() const { return *m_cleanBottom; }
    // A fresh copy of the clean top or bottom image, for a paint to draw objects on.
    TBitmap& DrawableTop();
    TBitmap& DrawableBottom();

private:
    std::unique_ptr<TBitmap> m_top, m_bottom;
    std::unique_ptr<TBitmap> m_cleanTop, m_cleanLeft, m_cleanRight, m_cleanBottom;
    std::unique_ptr<TKey> m_drawn;  // the key of the clean images; none before the first drawing
};
