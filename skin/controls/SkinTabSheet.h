#pragma once
// The skinned page control's pages: each paints its own background from a wallpaper, the skin's
// background picture or the client part of the "tab" picture, and keeps the state of its tab's
// close button for the page control.
#include "toolkit/controls/PageControl.h"

#include <memory>

class TBitmap;
class TskSkinPageControl;

class TskSkinCustomTabSheet : public TTabSheet {
public:
    explicit TskSkinCustomTabSheet(TComponent* owner);
    ~TskSkinCustomTabSheet() override;

    TBitmap* WallPaper() const { return m_wallPaper.get(); }
    // Copies the picture.
    void SetWallPaper(TBitmap* value);
    void NotifyChildrenBkgndChanged();
    void PaintBackground(HDC dc);

    // The tab's close button in the tab's own coordinates, set when the tab is drawn.
    RECT CloseButtonRect{};
    bool CloseButtonMouseIn = false;
    bool CloseButtonMouseDown = false;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    TskSkinPageControl* SkinPageControl() const;
    std::unique_ptr<TBitmap> m_wallPaper;
};

class TskSkinTabSheet : public TskSkinCustomTabSheet {
public:
    explicit TskSkinTabSheet(TComponent* owner);
};
