#pragma once
// Static text without a window: sized to its text (AutoSize), aligned, wrapped, transparent over
// its parent; an accelerator in its Caption ("&Name") focuses its FocusControl.
#include "toolkit/controls/GraphicControl.h"

class TWinControl;

enum TTextLayout { tlTop, tlCenter, tlBottom };

// The alignment a label sizes by: left and right swap when it aligns right to left.
inline TAlignment EffectiveAlignment(TAlignment alignment, bool rightToLeft)
{
    if (!rightToLeft || alignment == taCenter)
        return alignment;
    return alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

// True when `caption` marks `key` as its accelerator ("&File" for 'f'; "&&" is a plain "&").
bool IsAccel(wchar_t key, const String& caption);

// The label's behaviour without published properties: a control built on it publishes what it shows.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* owner);

    bool AutoSize() const { return m_autoSize; }
    virtual void SetAutoSize(bool autoSize);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
    void SetTransparent(bool transparent);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool show);
    TWinControl* FocusControl() const { return m_focusControl; }
    void SetFocusControl(TWinControl* control);

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Draws (or with DT_CALCRECT measures) the caption in rect with DrawText flags.
    virtual void DoDrawText(RECT& rect, UINT flags);
    virtual String GetLabelText() const { return Caption(); }
    // Sizes the label to its text when AutoSize is on; a right-aligned label keeps its right edge.
    virtual void AdjustBounds();

private:
    bool m_autoSize = true;
    bool m_wordWrap = false;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_showAccelChar = true;
    TWinControl* m_focusControl = nullptr;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* owner);
};
