#pragma once
// The skin objects that show a value or a text on the form's picture: the application-painted area,
// the label, the bitmap-font label, the gauge and the switch. The frame strips and the track bar
// are in SkinFrameObjects.h and SkinTrackBarObject.h.
#include "skin/form/ActiveSkinObject.h"

#include <vector>

class TskDataSkinBitLabel;
class TskDataSkinGauge;
class TskDataSkinLabel;
class TskDataSkinSwitch;
class TskDataUserObject;

// "userobject": the application paints it through the form's OnPaintEvent.
class TskUserObject : public TskActiveSkinObject {
public:
    TskUserObject(TskSkinObjectHost* host, TskDataUserObject* data);
    void Draw(TCanvas* canvas, bool update) override;
};

class TskSkinLabelObject : public TskActiveSkinObject {
public:
    TskSkinLabelObject(TskSkinObjectHost* host, TskDataSkinLabel* data);
    void Draw(TCanvas* canvas, bool update) override;
    void MouseEnter() override;
    void MouseLeave() override;

    String Text;
    String FontName;
    TFontStyles FontStyle;
    int FontHeight = 0;
    int FontColor = 0, ActiveFontColor = 0;
    TAlignment Alignment = taCenter;

private:
    // The picture's source rectangle at the object's size with the text over it.
    std::unique_ptr<TBitmap> Image(TBitmap* picture, const TRect& source, int color);
};

class TskSkinBitLabelObject : public TskActiveSkinObject {
public:
    TskSkinBitLabelObject(TskSkinObjectHost* host, TskDataSkinBitLabel* data);
    void Draw(TCanvas* canvas, bool update) override;

    String Text;
    int SymbolWidth = 0, SymbolHeight = 0;
    std::vector<String> Symbols;
    bool Transparent = false;
    int TransparentColor = 0xFF00FF;
};

class TskSkinGaugeObject : public TskActiveSkinObject {
public:
    TskSkinGaugeObject(TskSkinObjectHost* host, TskDataSkinGauge* data);
    void Draw(TCanvas* canvas, bool update) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // The program never moves a gauge; an application may.
    void SetValue(int value);
    void CalcProgressPos();

    int MinValue = 0, MaxValue = 0;
    bool Vertical = false;
    int Value = 0;
    TPoint ProgressPos, OldProgressPos;
};

class TskSkinSwitchObject : public TskActiveSkinObject {
public:
    TskSkinSwitchObject(TskSkinObjectHost* host, TskDataSkinSwitch* data);
    void SetState(TSwitchState state);
    TSwitchState State() const { return m_state; }
    void MouseDown(TMouseButton button, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    TSwitchState m_state = swsOff;
};
