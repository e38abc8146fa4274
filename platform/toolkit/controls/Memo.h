#pragma once
// The system multi-line edit. Lines is a TStrings over the control's text: reading and changing
// a line reads and changes the window, with or without a window yet.
#include "rtl/Strings.h"
#include "toolkit/controls/Edit.h"

#include <memory>

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo;

class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo& memo) : m_memo(memo) {}
    int Count() const override;
    String Get(int index) const override;
    void Put(int index, const String& text) override;
    void Insert(int index, const String& text) override;
    void Delete(int index) override;
    void Clear() override;
    void SetText(const String& text) override;

protected:
    void SetUpdateState(bool updating) override;

private:
    std::vector<String> Lines() const;
    void SetLines(const std::vector<String>& lines);

    TMemo& m_memo;
};

class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* owner);

    TStrings* Lines() const { return m_lines.get(); }
    void SetLines(TStrings* lines) { m_lines->Assign(lines); }
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle style);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    // Enter and Tab go into the text instead of to the form (a default button, the next control).
    bool WantReturns() const { return m_wantReturns; }
    void SetWantReturns(bool value) { m_wantReturns = value; }
    bool WantTabs() const { return m_wantTabs; }
    void SetWantTabs(bool value) { m_wantTabs = value; }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    bool IsMultiLine() const override { return true; }

private:
    std::unique_ptr<TMemoStrings> m_lines;
    TScrollStyle m_scrollBars = ssNone;
    bool m_wordWrap = true;
    bool m_wantReturns = true;
    bool m_wantTabs = false;
    TAlignment m_alignment = taLeftJustify;
};
