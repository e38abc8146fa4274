#pragma once
// What the skinned push button and speed button share: the values of a "button" skin entry with
// their fall-backs, the frames of the entry's animation strip, the morph between two state
// pictures, the plain look's colours, the glyph frame of a state, and the auto-repeat timer.
#include "rtl/String.h"
#include "skin/controls/SkinButtonTypes.h"
#include "skin/controls/TimerSlot.h"
#include "skin/files/SkinKeyTable.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "rtl/Types.h"
#include "skin/pixels/SkinGeometry.h"

#include <functional>

class TBitmap;
class TCanvas;
class TControl;
class TskSkinData;
struct TskControlGeometry;
class TskDataSkinButtonControl;

struct TskButtonSkinValues {
    String fontName = L"Arial";
    int fontHeight = 14;
    TFontStyles fontStyle;
    TColor fontColor = 0, activeFontColor = 0, downFontColor = 0, disabledFontColor = 0;
    TRect activeSkinRect, downSkinRect, disabledSkinRect;
    bool morphing = false;
    TskMorphKind morphKind = mkDefault;
    TRect animateSkinRect;
    int frameCount = 0;
    int animateInterval = 25;

    // Copies the entry's values: an empty active picture is the normal one (skinRect), an empty down
    // picture the active one, and a disabled text colour equal to the normal one is grey.
    void Load(const TskDataSkinButtonControl& entry, const TRect& skinRect);
    // The text colour of a state.
    TColor TextColor(bool enabled, bool down, bool mouseIn) const;
    // Frame n (from 1) of the animation strip: side by side when the strip is wider than skinRect,
    // else one above the other.
    TRect AnimationFrame(const TRect& skinRect, int frame) const;
};

// The caption's font: the skin entry's when skinFont, else the control's default font; in the
// skin's character set either way.
void SetButtonCaptionFont(TCanvas* canvas, const TskButtonSkinValues& skin, bool skinFont, TFont* defaultFont,
                          const TskSkinData* data);
// A button that keeps its own size rather than the skin picture's: the client area grows by what
// width x height is larger than the picture.
void FitButtonClientToSize(TskControlGeometry& geometry, int width, int height);

// The plain look without a skin.
constexpr TColor kPlainButtonHotFrame = 0x00800000;
constexpr TColor kPlainButtonHotFill = 0x00D2BDB6;
constexpr TColor kPlainButtonDownFill = 0x00B59385;
// A one-pixel frame around r and a fill inside; r becomes the inside.
void FrameAndFillButton(TCanvas* canvas, RECT& r, TColor frame, TColor fill);

// Mixes normal toward active by factor (0..1) the way the morph kind says.
void MorphButtonPictures(TBitmap* normal, TBitmap* active, double factor, TskMorphKind kind);
// The morph factor one 20 ms step later: a fifth toward 1 while active, toward 0 otherwise; done
// when it had already arrived.
double NextMorphFactor(double factor, bool active, bool& done);
// One tick of a frame animation; false when it has run out.
bool StepAnimation(int& frame, bool forward, int frameCount);

// A button's click: its own OnClick when it has one and its action runs another handler, else the
// action (outside design time), else OnClick.
void RunButtonClick(TControl& button, const TNotifyEvent& onClick, bool designing);

// The glyph frame of a state: 3 down and hot, 4 hot, 2 disabled, else 1 (as far as the strip has).
int ButtonGlyphNum(bool down, bool mouseIn, bool enabled, TskNumGlyphs numGlyphs);

// Auto-repeat: after a 500 ms delay, one click every interval while it runs.
class TskClickRepeater {
public:
    explicit TskClickRepeater(std::function<void()> click) : m_click(std::move(click)) {}
    void Start(int interval);
    void Stop() { m_timer.Stop(); }
    bool Running() const { return m_timer.Running(); }
    TTimer* Timer() const { return m_timer.Get(); }

private:
    std::function<void()> m_click;
    TskTimerSlot m_timer;
    bool m_paced = false;
};
