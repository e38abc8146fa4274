#pragma once
// The four border images of the skinned frame (top, left, right, bottom), on which a paint draws the
// frame objects before putting them on the window. Drawing them from the skin's picture stretches and
// tiles its parts to the form's size, the dearest step of a frame paint; at an unchanged picture and
// layout it gives the same pixels again. So the drawn images are kept clean, and each paint starts
// from a copy of them.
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

    // Draws the clean images when key differs from the last one drawn, then copies them into the
    // images a paint works on.
    void Prepare(const TKey& key, const TDraw& draw);
    TBitmap& Top() const { return *m_top; }
    TBitmap& Left() const { return *m_left; }
    TBitmap& Right() const { return *m_right; }
    TBitmap& Bottom() const { return *m_bottom; }

private:
    std::unique_ptr<TBitmap> m_top, m_left, m_right, m_bottom;
    std::unique_ptr<TBitmap> m_cleanTop, m_cleanLeft, m_cleanRight, m_cleanBottom;
    std::unique_ptr<TKey> m_drawn;  // the key of the clean images; none before the first drawing
};
