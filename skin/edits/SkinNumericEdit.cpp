#include "skin/edits/SkinNumericEdit.h"

#include "rtl/FormatSettings.h"
#include "toolkit/controls/ControlProperties.h"

namespace {

void PublishNumericEdit(TPublisher<TskSkinNumericEdit>& p)
{
    using N = TskSkinNumericEdit;
    RegisterEnum<TskValueType>(L"TskValueType", {L"vtInteger", L"vtFloat"});
    p.Property(L"MinValue", L"Double", &N::MinValue, &N::SetMinValue)
        .Property(L"MaxValue", L"Double", &N::MaxValue, &N::SetMaxValue)
        .Property(L"Value", L"Double", &N::Value, &N::SetValue)
        .Property(L"Decimal", L"Byte", &N::Decimal, &N::SetDecimal)
        .Property(L"ValueType", L"TskValueType", &N::ValueType, &N::SetValueType)
        .Property(L"Increment", L"Double", &N::Increment, &N::SetIncrement)
        .Property(L"SupportUpDownKeys", L"Boolean", &N::SupportUpDownKeys, &N::SetSupportUpDownKeys);
}

}  // namespace

TskSkinNumericEdit::TskSkinNumericEdit(TComponent* owner) : TskSkinCustomEdit(owner)
{
    PublishProperties<TskSkinNumericEdit, TskSkinCustomEdit>(&PublishNumericEdit);
    WriteText(L"0");
    SetBounds(Left(), Top(), 120, 20);
    SetSkinDataName(L"edit");
}

TskNumericFormat TskSkinNumericEdit::Format() const
{
    TskNumericFormat format = m_format;
    format.decimalSeparator = FormatSettings.DecimalSeparator;
    return format;
}

// Text written from Value is not read back.
void TskSkinNumericEdit::WriteText(const String& text)
{
    m_settingText = true;
    SetText(text);
    m_settingText = false;
}

void TskSkinNumericEdit::SetValue(double value)
{
    m_value = ClampNumericValue(value, m_minValue, m_maxValue);
    WriteText(FormatNumericValue(m_value, Format()));
}

void TskSkinNumericEdit::ReclampToBounds()
{
    if (ClampNumericValue(m_value, m_minValue, m_maxValue) != m_value)
        SetValue(m_value);
}

void TskSkinNumericEdit::SetMinValue(double value)
{
    m_minValue = value;
    ReclampToBounds();
}

void TskSkinNumericEdit::SetMaxValue(double value)
{
    m_maxValue = value;
    ReclampToBounds();
}

bool TskSkinNumericEdit::IsValidText(const String& text) const { return IsValidNumericText(text, Format()); }

bool TskSkinNumericEdit::IsValidChar(wchar_t key) const
{
    if (ReadOnly() && (key >= 32 || key == 8))
        return false;
    const String result = HandleAllocated() ? TextAfterTyping(Text(), SelStart(), SelLength(), key) : Text() + key;
    return IsAcceptedNumericChar(key, result, Format());
}

void TskSkinNumericEdit::Change()
{
    if (m_inChange)
        return;
    if (!m_settingText) {
        // A text that reads as no number (a lone "-.", beyond 32 bits) leaves Value as it was.
        const std::optional<double> parsed = ParseNumericText(Text(), Format());
        if (parsed) {
            const double clamped = ClampNumericValue(*parsed, m_minValue, m_maxValue);
            if (clamped != m_value)
                m_value = clamped;
        }
        // A text that holds no number and cannot become one (pasted letters, beyond 32 bits) gives
        // way to the value at once, so that what is shown is what the form reads.
        const bool refused = !parsed && !IsUnfinishedNumericText(Text(), Format());
        if (refused)
            ::MessageBeep(0);
        if (refused || (parsed && NeedsImmediateRewrite(*parsed, m_value, m_minValue, m_maxValue))) {
            m_inChange = true;
            SetText(FormatNumericValue(m_value, Format()));
            m_inChange = false;
        }
    }
    TskSkinCustomEdit::Change();
}

void TskSkinNumericEdit::LeaveField()
{
    WriteText(FormatNumericValue(m_value, Format()));
    if (m_format.valueType != vtFloat)
        return;
    // The text shows Value rounded to Decimal digits; Value takes that number.
    const std::optional<double> shown = ParseNumericText(Text(), Format());
    if (shown && *shown != m_value) {
        m_value = *shown;
        if (OnChange)
            OnChange(this);
    }
}

void TskSkinNumericEdit::WndProc(TMessage& message)
{
    // Enter presses the form's default button, which reads Value: the text shows that value first.
    if (message.Msg == WM_CHAR && message.WParam == VK_RETURN)
        LeaveField();
    TskSkinCustomEdit::WndProc(message);
    if (message.Msg == WM_KILLFOCUS)
        LeaveField();
}

void TskSkinNumericEdit::KeyDown(WORD& key, TShiftState shift)
{
    const WORD pressed = key;
    TskSkinCustomEdit::KeyDown(key, shift);
    if (!m_supportUpDownKeys)
        return;
    if (pressed == VK_UP)
        SetValue(m_value + m_increment);
    else if (pressed == VK_DOWN)
        SetValue(m_value - m_increment);
}

void TskSkinNumericEdit::KeyPress(wchar_t& key)
{
    if (!IsValidChar(key)) {
        key = 0;
        ::MessageBeep(0);
    }
    TskSkinCustomEdit::KeyPress(key);
}
