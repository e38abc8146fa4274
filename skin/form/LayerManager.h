#pragma once
// Glow frames: a picture with per-pixel transparency shown in a borderless layered popup of its own
// around a control while the mouse is over it, faded in over ten steps of 25 ms. The popup never
// takes the focus. Everything here does nothing where the system has no layered windows.
#include "toolkit/objects/Classes.h"
#include "toolkit/controls/CustomControl.h"

#include <windows.h>

#include <functional>
#include <memory>

class TBitmap;
class TCanvas;
class TskBitmap;
class TTimer;

// The layered popup that shows one glow picture.
class TskLayerWindow : public TCustomControl {
public:
    TskLayerWindow(TComponent* owner, HWND ownerWindow);
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    HWND m_ownerWindow;
};

class TskLayerManager : public TComponent {
public:
    explicit TskLayerManager(TComponent* owner);
    ~TskLayerManager() override;

    // Shows picture at the screen point (x, y) with mask as its transparency (white opaque) and
    // fades it in from 0 to alpha. A glow already shown is replaced. The glow is laid over what lies
    // beneath it into pixels that are opaque or absent: a display that does not blend translucent windows
    // (Wine's X11 without a compositor) would show the glow's faint edge in its premultiplied colours, a
    // black halo. What lies beneath is what the screen shows there now, then what paintBeneath paints
    // over that on a canvas of the picture's size (the owner's own picture, which the screen may not show
    // yet while a neighbour's glow has just gone).
    using TPaintBeneath = std::function<void(TCanvas* canvas)>;
    void Show(int x, int y, TBitmap* picture, TBitmap* mask, BYTE alpha, const TPaintBeneath& paintBeneath = {});
    // Stops the fade and removes the window.
    void Hide();

    // True between Show and Hide; the owners read it to decide whether to hide.
    bool Shown() const { return m_shown; }
    bool StayOnTop() const { return m_stayOnTop; }
    void SetStayOnTop(bool value) { m_stayOnTop = value; }
    // The form the glow belongs to: its owner window, watched by the timer once the fade is done, so
    // that the glow goes when the form is hidden or minimised. Taken by the next Show.
    void SetOwnerWindow(HWND window) { m_ownerWindow = window; }
    TskLayerWindow* LayerWindow() const { return m_window.get(); }
    int CurrentAlpha() const { return m_currentAlpha; }
    int TargetAlpha() const { return m_targetAlpha; }
    // The fade's timer, then the owner's watch; tests tick it with Timer().
    TTimer* FadeTimer() const { return m_fadeTimer; }

private:
    void FadeTick(TObject* sender);
    void TakeBeneath(int x, int y, const TPaintBeneath& paintBeneath);
    // The glow laid over what lies beneath at m_currentAlpha, handed to the window.
    void ShowAtCurrentAlpha();

    std::unique_ptr<TskLayerWindow> m_window;
    std::unique_ptr<TskBitmap> m_picture;  // straight alpha
    std::unique_ptr<TskBitmap> m_beneath;
    std::unique_ptr<TskBitmap> m_laid;  // one bitmap and DC for every step of the fade
    TTimer* m_fadeTimer = nullptr;
    int m_targetAlpha = 0;
    int m_currentAlpha = 0;
    int m_alphaStep = 0;
    bool m_shown = false;
    bool m_stayOnTop = true;
    HWND m_ownerWindow = nullptr;
};

// Gives control's window bitmap's pixels at the constant alpha, at the control's position.
void UpdateLayeredFromBitmap(TskBitmap* bitmap, BYTE alpha, TWinControl* control);
// The same for a bitmap whose colours are already premultiplied by their alpha.
void UpdateLayeredFromPremultiplied(TskBitmap* premultiplied, BYTE alpha, TWinControl* control);
// dest := picture with each pixel's alpha the brightness of the mask's pixel.
void MakeAlphaBitmap(TBitmap* picture, TBitmap* mask, TskBitmap* dest);
