#include "skin/controls/SkinButtonShared.h"

#include "skin/controls/SkinControlGeometry.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/form/SkinObjectImages.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/pixels/SkEffectBmp.h"
#include "skin/files/SkinControlDescriptions.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/controls/ActnList.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/Control.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kRepeatDelay = 500;

}  // namespace

void TskButtonSkinValues::Load(const TskDataSkinButtonControl& entry, const TRect& skinRect)
{
    fontName = entry.fontname;
    fontHeight = entry.fontheight;
    fontStyle = entry.fontstyle;
    fontColor = entry.fontcolor;
    activeFontColor = entry.activefontcolor;
    downFontColor = entry.downfontcolor;
    disabledFontColor = entry.disabledfontcolor;
    activeSkinRect = entry.activeskinrect;
    downSkinRect = entry.downskinrect;
    disabledSkinRect = entry.disabledskinrect;
    morphing = entry.morphing;
    morphKind = entry.morphkind;
    animateSkinRect = entry.animateskinrect;
    frameCount = entry.framecount;
    animateInterval = entry.animateinterval;
    if (IsNullRect(activeSkinRect))
        activeSkinRect = skinRect;
    if (IsNullRect(downSkinRect))
        downSkinRect = activeSkinRect;
    if (disabledFontColor == fontColor)
        disabledFontColor = clGray;
}

TColor TskButtonSkinValues::TextColor(bool enabled, bool down, bool mouseIn) const
{
    if (!enabled)
        return disabledFontColor;
    if (down && mouseIn)
        return downFontColor;
    return mouseIn ? activeFontColor : fontColor;
}

TRect TskButtonSkinValues::AnimationFrame(const TRect& skinRect, int frame) const
{
    const TRect& a = animateSkinRect;
    if (frameCount <= 0)
        return a;
    if (RectWidth(a) > RectWidth(skinRect)) {
        const int w = RectWidth(a) / frameCount;
        return {a.Left + (frame - 1) * w, a.Top, a.Left + frame * w, a.Bottom};
    }
    const int h = RectHeight(a) / frameCount;
    return {a.Left, a.Top + (frame - 1) * h, a.Right, a.Top + frame * h};
}

void SetButtonCaptionFont(TCanvas* canvas, const TskButtonSkinValues& skin, bool skinFont, TFont* defaultFont,
                          const TskSkinData* data)
{
    if (skinFont) {
        canvas->Font()->SetName(skin.fontName);
        canvas->Font()->SetHeight(skin.fontHeight);
        canvas->Font()->SetStyle(skin.fontStyle);
    } else {
        canvas->SetFont(defaultFont);
    }
    canvas->Font()->SetCharset(SkinTextCharset(data, defaultFont->Charset()));
}

void FitButtonClientToSize(TskControlGeometry& geometry, int width, int height)
{
    TskControlGeometry& g = geometry;
    g.NewClRect = {g.ClRect.Left, g.ClRect.Top, g.ClRect.Right + width - RectWidth(g.SkinRect),
                   g.ClRect.Bottom + height - RectHeight(g.SkinRect)};
}

void FrameAndFillButton(TCanvas* canvas, RECT& r, TColor frame, TColor fill)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(frame);
    canvas->FrameRect(r);
    ::InflateRect(&r, -1, -1);
    canvas->Brush()->SetColor(fill);
    canvas->FillRect(r);
}

void MorphButtonPictures(TBitmap* normal, TBitmap* active, double factor, TskMorphKind kind)
{
    TskEffectBmp own(normal->Handle());
    TskEffectBmp other(active->Handle());
    MorphImage(own, other, kind, factor);
    own.Draw(normal->Canvas()->Handle(), 0, 0);
}

double NextMorphFactor(double factor, bool active, bool& done)
{
    // Whole steps of a fifth, so that five ticks reach either end exactly.
    done = false;
    if (active && factor < 1)
        return std::min(1.0, std::round((factor + 0.2) * 5) / 5);
    if (!active && factor > 0)
        return std::max(0.0, std::round((factor - 0.2) * 5) / 5);
    done = true;
    return active ? 1 : 0;
}

bool StepAnimation(int& frame, bool forward, int frameCount)
{
    if (forward) {
        if (frame <= frameCount)
            ++frame;
        return frame <= frameCount;
    }
    if (frame >= 0)
        --frame;
    return frame > 0;
}

int ButtonGlyphNum(bool down, bool mouseIn, bool enabled, TskNumGlyphs numGlyphs)
{
    if (down && mouseIn && numGlyphs > 2)
        return 3;
    if (mouseIn && numGlyphs > 3)
        return 4;
    if (enabled || numGlyphs < 2)
        return 1;
    return 2;
}

void RunButtonClick(TControl& button, const TNotifyEvent& onClick, bool designing)
{
    TBasicAction* action = button.Action();
    if (onClick && action && !(action->OnExecute == onClick)) {
        onClick(&button);
        return;
    }
    if (!designing && button.ActionLink()) {
        button.ActionLink()->Execute(&button);
        return;
    }
    if (onClick)
        onClick(&button);
}

void TskClickRepeater::Start(int interval)
{
    m_paced = false;
    m_timer.Start(kRepeatDelay, [this, interval](TObject*) {
        if (m_paced) {
            m_click();
            return;
        }
        // The first tick only sets the pace: the first repeated click comes one interval later.
        m_paced = true;
        m_timer.Get()->SetInterval(static_cast<unsigned>(std::max(1, interval)));
    });
}
