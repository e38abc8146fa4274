#pragma once
// The skinned multi-line label: its text is a string list, drawn with its own alignment, vertical
// placement, word wrap and automatic sizing, in the font and colour of the skin entry "stdlabel".
#include "skin/controls/SkinLabelText.h"
#include "toolkit/controls/GraphicControl.h"
#include "toolkit/controls/Label.h"

#include <memory>
#include "skin/form/SkinControlWalk.h"

class TFont;
class TStrings;
class TStringList;
class TskSkinData;

class TskSkinTextLabel : public TGraphicControl, public TskLabelSkinLink, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the control here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkApplySkin() override { ApplySkin(); }

public:
    explicit TskSkinTextLabel(TComponent* owner);
    ~TskSkinTextLabel() override;

    TStrings* Lines() const;
    // Assigns and repaints.
    void SetLines(TStrings* value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    bool AutoSize() const { return m_autoSize; }
    virtual void SetAutoSize(bool value);
    void SetSkinData(TskSkinData* value);
    void ApplySkin();
    // Every line followed by a line break, the last one included.
    virtual void GetLabelText(String& text) const;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void AdjustBounds();

private:
    void DoDrawText(TCanvas* canvas, RECT& rect, UINT flags);
    void LinesChanged(TObject* sender);

    std::unique_ptr<TStringList> m_lines;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_wordWrap = false;
    bool m_autoSize = true;
};
