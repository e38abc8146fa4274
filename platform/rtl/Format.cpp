#include "rtl/Format.h"

#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"

#include <cstdint>
#include <vector>

namespace {

class TFormatter {
public:
    TFormatter(const String& format, std::initializer_list<TFormatArg> args) : m_format(format), m_args(args) {}

    String Run()
    {
        std::size_t i = 0;
        while (i < m_format.size()) {
            const std::size_t percent = m_format.find(L'%', i);
            if (percent == String::npos) {
                m_result.append(m_format, i, String::npos);
                break;
            }
            m_result.append(m_format, i, percent - i);
            i = Specifier(percent + 1);
        }
        return m_result;
    }

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError(L"Format '" + m_format + L"' invalid or incompatible with argument");
    }

    const TFormatArg::Value& NextArg()
    {
        if (m_next >= m_args.size())
            Invalid();
        return m_args[m_next++].Get();
    }

    // A run of digits or "*"; -1 when there is neither.
    int Number(std::size_t& i)
    {
        if (i < m_format.size() && m_format[i] == L'*') {
            ++i;
            const auto& arg = NextArg();
            if (const auto* value = std::get_if<std::int32_t>(&arg))
                return *value;
            Invalid();
        }
        if (i >= m_format.size() || m_format[i] < L'0' || m_format[i] > L'9')
            return -1;
        long long value = 0;
        while (i < m_format.size() && m_format[i] >= L'0' && m_format[i] <= L'9') {
            value = value * 10 + (m_format[i++] - L'0');
            if (value > 0xFFFFFF)
                Invalid();
        }
        return static_cast<int>(value);
    }

    std::size_t Specifier(std::size_t i)
    {
        if (i < m_format.size() && m_format[i] == L'%') {
            m_result += L'%';
            return i + 1;
        }
        bool leftAlign = false;
        int width = -1;
        // "%1:s": the number before a colon is an argument index.
        int number = Number(i);
        if (number >= 0 && i < m_format.size() && m_format[i] == L':') {
            m_next = static_cast<std::size_t>(number);
            ++i;
            number = -1;
        }
        if (number < 0) {
            if (i < m_format.size() && m_format[i] == L'-') {
                leftAlign = true;
                ++i;
            }
            number = Number(i);
        }
        width = number;
        int precision = -1;
        if (i < m_format.size() && m_format[i] == L'.') {
            ++i;
            precision = Number(i);
            if (precision < 0)
                precision = 0;
        }
        if (i >= m_format.size())
            Invalid();
        String text = Convert(m_format[i], precision);
        if (width > static_cast<int>(text.size()))
            text.insert(leftAlign ? text.size() : 0, width - text.size(), L' ');
        m_result += text;
        return i + 1;
    }

    String Convert(wchar_t type, int precision)
    {
        const auto& arg = NextArg();
        switch (type | 0x20) {  // either letter case
        case L'd':
        case L'u':
        case L'x': {
            std::int64_t value = 0;
            bool wide = false;
            if (const auto* v32 = std::get_if<std::int32_t>(&arg)) value = *v32;
            else if (const auto* v64 = std::get_if<std::int64_t>(&arg)) value = *v64, wide = true;
            else Invalid();
            return Integer(type | 0x20, value, wide, precision);
        }
        case L's':
            if (const auto* text = std::get_if<String>(&arg))
                return precision >= 0 && precision < static_cast<int>(text->size()) ? text->substr(0, precision) : *text;
            Invalid();
        case L'p':
            if (const auto* pointer = std::get_if<const void*>(&arg))
                return HexDigits(reinterpret_cast<std::uintptr_t>(*pointer), sizeof(void*) * 2);
            Invalid();
        case L'f': return FormatFixed(Float(arg), Decimals(precision, 2), FormatSettings.DecimalSeparator);
        case L'n':
            return FormatFixed(Float(arg), Decimals(precision, 2), FormatSettings.DecimalSeparator,
                               FormatSettings.ThousandSeparator);
        case L'e': return FormatExponent(Float(arg), precision < 0 ? 15 : precision, FormatSettings.DecimalSeparator);
        case L'g': return FormatGeneral(Float(arg), precision < 0 ? 15 : precision, FormatSettings.DecimalSeparator);
        case L'm': return Currency(Float(arg), Decimals(precision, FormatSettings.CurrencyDecimals));
        default:
            Invalid();
        }
    }

    static int Decimals(int precision, int fallback) { return precision < 0 ? fallback : std::min(precision, 18); }

    double Float(const TFormatArg::Value& arg) const
    {
        if (const auto* value = std::get_if<double>(&arg))
            return *value;
        Invalid();
    }

    static String Integer(wchar_t type, std::int64_t value, bool wide, int precision)
    {
        String digits;
        bool negative = false;
        if (type == L'x') {
            // A negative 32-bit value shows its 32-bit two's complement.
            digits = HexDigits(wide ? static_cast<std::uint64_t>(value) : static_cast<std::uint32_t>(value), 0);
        } else if (type == L'u') {
            digits = std::to_wstring(wide ? static_cast<std::uint64_t>(value) : static_cast<std::uint32_t>(value));
        } else {
            negative = value < 0;
            digits = std::to_wstring(negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
        }
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, precision - digits.size(), L'0');
        return negative ? L"-" + digits : digits;
    }

    static String Currency(double value, int decimals)
    {
        const auto& fs = FormatSettings;
        const String amount = FormatFixed(value < 0 ? -value : value, decimals, fs.DecimalSeparator, fs.ThousandSeparator);
        const String& c = fs.CurrencyString;
        if (!(value < 0) || amount.find_first_not_of(String(L"0") + fs.DecimalSeparator + fs.ThousandSeparator) == String::npos) {
            switch (fs.CurrencyFormat) {
            case 1: return amount + c;
            case 2: return c + L" " + amount;
            case 3: return amount + L" " + c;
            default: return c + amount;
            }
        }
        switch (fs.NegCurrFormat) {
        case 1: return L"-" + c + amount;
        case 2: return c + L"-" + amount;
        case 3: return c + amount + L"-";
        case 4: return L"(" + amount + c + L")";
        case 5: return L"-" + amount + c;
        case 6: return amount + L"-" + c;
        case 7: return amount + c + L"-";
        case 8: return L"-" + amount + L" " + c;
        default: return L"(" + c + amount + L")";
        }
    }

    const String& m_format;
    std::vector<TFormatArg> m_args;
    std::size_t m_next = 0;
    String m_result;
};

}  // namespace

String Format(const String& format, std::initializer_list<TFormatArg> args)
{
    return TFormatter(format, args).Run();
}
