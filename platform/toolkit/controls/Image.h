#pragma once
// A picture on a form, without a window: drawn as it is, centred, stretched or scaled in
// proportion. Its Canvas draws into the picture's bitmap (made on first use), so an image can
// serve as a drawing buffer.
#include "toolkit/controls/GraphicControl.h"

#include <memory>

class TPicture;

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    TPicture* Picture() const { return m_picture.get(); }
    void SetPicture(TPicture* picture);
    // The picture's bitmap canvas; an empty picture gets a bitmap of the image's size first.
    // Raises EInvalidOperation when the picture holds another kind of graphic.
    TCanvas* Canvas();

    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool proportional);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

    // Where the picture goes in client coordinates.
    RECT DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* sender);

    std::unique_ptr<TPicture> m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
    bool m_transparent = false;
    bool m_autoSize = false;
    bool m_drawing = false;
};
