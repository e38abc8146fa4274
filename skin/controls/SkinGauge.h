#pragma once
// A progress gauge: a bar filled in proportion to Value between MinValue and MaxValue, with an
// optional caption and percentage over it, plain or from the "gauge" / "vgauge" entries.
#include "skin/controls/SkinCustomControl.h"
#include "skin/controls/SkinRangeMath.h"
#include "skin/files/SkinKeyTable.h"

class TCanvas;

using TskGaugePaintEvent = TEvent<void(TCanvas* Cnvs, TRect AProgressArea, TRect AProgressRect)>;

class TskSkinGauge : public TskSkinCustomControl {
public:
    explicit TskSkinGauge(TComponent* owner);

    int MinValue() const { return m_range.Min; }
    void SetMinValue(int value);
    int MaxValue() const { return m_range.Max; }
    void SetMaxValue(int value);
    int Value() const { return m_range.Value; }
    // Clamped into the range; only invalidates, so many changes between two paints cost one paint.
    void SetValue(int value);
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool value);
    bool UseSkinSize() const { return m_useSkinSize; }
    void SetUseSkinSize(bool value) { m_useSkinSize = value; }
    bool ShowProgressText() const { return m_showProgressText; }
    void SetShowProgressText(bool value);
    const String& ProgressText() const { return m_progressText; }
    void SetProgressText(const String& value);
    bool ShowPercent() const { return m_showPercent; }
    void SetShowPercent(bool value);
    bool TextAlphaBlend() const { return m_textAlphaBlend; }
    void SetTextAlphaBlend(bool value);
    BYTE TextAlphaBlendValue() const { return m_textAlphaBlendValue; }
    void SetTextAlphaBlendValue(BYTE value);
    int ProgressAnimationPause() const { return m_progressAnimationPause; }
    void SetProgressAnimationPause(int value);

    TskGaugePaintEvent OnGaugePaint;

    // The text written over the gauge: ProgressText, then the percentage and "%".
    String GaugeText() const;
    // The progress area fitted to the current size.
    const TRect& FittedProgressArea() const { return m_progressArea; }

    void LoadSkinEntry() override;
    void DrawPlainImage(TBitmap* bitmap) override;
    void DrawSkinImage(TBitmap* bitmap) override;
    void FitToSkin(int& width, int& height) override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;

private:
    struct TGaugeSkin : TskSkinFontKeys {
        TRect progressArea, progressRect;
        int beginOffset = 0, endOffset = 0;
        bool progressStretch = false, progressTransparent = false;
        int progressTransparentColor = 0;
    };

    bool HasText() const { return (m_showProgressText && !m_progressText.empty()) || m_showPercent; }
    // Without a middle to tile in the skin's fill no fill is drawn; the text is drawn apart from it.
    void DrawFill(TBitmap* image);
    void DrawSkinBody(TBitmap* bitmap, bool withText);
    void DrawProgressText(TCanvas* canvas);

    TskValueRange m_range;
    bool m_vertical = false;
    bool m_useSkinSize = true;
    bool m_showProgressText = false;
    String m_progressText;
    bool m_showPercent = false;
    bool m_textAlphaBlend = false;
    BYTE m_textAlphaBlendValue = 200;
    int m_progressAnimationPause = 1000;
    TGaugeSkin m_skin;
    TRect m_progressArea;
};
