#pragma once
// The skinned edit restricted to a number: typed characters filtered, the text read again on every
// change and written back from Value when the focus leaves, optional bounds and arrow-key steps.
#include "skin/edits/NumericEditText.h"
#include "skin/edits/SkinEdit.h"

class TskSkinNumericEdit : public TskSkinCustomEdit {
public:
    explicit TskSkinNumericEdit(TComponent* owner);

    double Value() const { return m_value; }
    // Clamped to the bounds and written into Text (OnChange follows, without a new reading).
    void SetValue(double value);
    double MinValue() const { return m_minValue; }
    // The bounds pull Value (and its text) into the new range.
    void SetMinValue(double value);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value);
    TskValueType ValueType() const { return m_format.valueType; }
    void SetValueType(TskValueType value) { m_format.valueType = value; }
    int Decimal() const { return m_format.decimals; }
    void SetDecimal(int value) { m_format.decimals = value; }
    double Increment() const { return m_increment; }
    void SetIncrement(double value) { m_increment = value; }
    bool SupportUpDownKeys() const { return m_supportUpDownKeys; }
    void SetSupportUpDownKeys(bool value) { m_supportUpDownKeys = value; }

    bool IsValidText(const String& text) const;
    // The character as typed over the current selection.
    bool IsValidChar(wchar_t key) const;

protected:
    void WndProc(TMessage& message) override;
    void Change() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;

private:
    TskNumericFormat Format() const;
    void WriteText(const String& text);
    void ReclampToBounds();
    void LeaveField();

    bool m_settingText = false;
    bool m_inChange = false;
    double m_minValue = 0;
    double m_maxValue = 0;
    double m_value = 0;
    double m_increment = 1.0;
    bool m_supportUpDownKeys = false;
    TskNumericFormat m_format;
};
