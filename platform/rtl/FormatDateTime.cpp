#include "rtl/FormatDateTime.h"

#include "rtl/FormatSettings.h"
#include "rtl/StringRoutines.h"

namespace {

class TDateTimeWriter {
public:
    explicit TDateTimeWriter(TDateTime value) : m_value(value)
    {
        DecodeDate(value, m_year, m_month, m_day);
        DecodeTime(value, m_hour, m_minute, m_second, m_millisecond);
    }

    String Write(const String& format)
    {
        Append(format.empty() ? String(L"C") : format, 0);
        return m_result;
    }

private:
    void Number(int value, int digits)
    {
        String text = std::to_wstring(value);
        if (static_cast<int>(text.size()) < digits)
            text.insert(0, digits - text.size(), L'0');
        m_result += text;
    }

    // A named format inside a format is expanded, but not a third level deep.
    void Nested(const String& format, int level)
    {
        if (level < 2)
            Append(format, level + 1);
    }

    static bool HasAmPm(const String& format, std::size_t from)
    {
        wchar_t quote = 0;
        for (std::size_t i = from; i < format.size(); ++i) {
            const wchar_t c = format[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == L'\'' || c == L'"') {
                quote = c;
            } else if (AmPmLength(format, i)) {
                return true;
            }
        }
        return false;
    }

    // Length of the am/pm marker starting at `at`, or 0.
    static int AmPmLength(const String& format, std::size_t at)
    {
        const auto startsWith = [&](const wchar_t* marker) {
            const String m(marker);
            return format.size() - at >= m.size() && SameText(format.substr(at, m.size()), m);
        };
        if (startsWith(L"am/pm")) return 5;
        if (startsWith(L"ampm")) return 4;
        if (startsWith(L"a/p")) return 3;
        return 0;
    }

    void Append(const String& format, int level)
    {
        wchar_t lastToken = 0;
        std::size_t i = 0;
        while (i < format.size()) {
            const wchar_t starter = format[i];
            wchar_t token = starter >= L'a' && starter <= L'z' ? static_cast<wchar_t>(starter - 32) : starter;
            if (token >= L'A' && token <= L'Z') {
                if (token == L'M' && lastToken == L'H')
                    token = L'N';
                lastToken = token;
            }
            std::size_t count = 1;
            // Repeats count only in the same letter case, as "mM" is two separate specifiers.
            const auto takeRun = [&] {
                while (i + count < format.size() && format[i + count] == starter)
                    ++count;
            };
            switch (token) {
            case L'Y':
                takeRun();
                if (count <= 2) Number(m_year % 100, 2);
                else Number(m_year, 4);
                break;
            case L'M':
                takeRun();
                if (count <= 2) Number(m_month, static_cast<int>(count));
                else if (count == 3) m_result += FormatSettings.ShortMonthNames[m_month - 1];
                else m_result += FormatSettings.LongMonthNames[m_month - 1];
                break;
            case L'D':
                takeRun();
                if (count <= 2) Number(m_day, static_cast<int>(count));
                else if (count == 3) m_result += FormatSettings.ShortDayNames[DayOfWeek(m_value) - 1];
                else if (count == 4) m_result += FormatSettings.LongDayNames[DayOfWeek(m_value) - 1];
                else if (count == 5) Nested(FormatSettings.ShortDateFormat, level);
                else Nested(FormatSettings.LongDateFormat, level);
                break;
            case L'H': {
                takeRun();
                int hour = m_hour;
                if (HasAmPm(format, i + count)) {
                    hour %= 12;
                    if (hour == 0) hour = 12;
                }
                Number(hour, count == 1 ? 1 : 2);
                break;
            }
            case L'N':
                takeRun();
                Number(m_minute, count == 1 ? 1 : 2);
                break;
            case L'S':
                takeRun();
                Number(m_second, count == 1 ? 1 : 2);
                break;
            case L'Z':
                takeRun();
                Number(m_millisecond, count == 1 ? 1 : 3);
                break;
            case L'T':
                takeRun();
                Nested(count == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat, level);
                break;
            case L'C':
                takeRun();
                Nested(FormatSettings.ShortDateFormat, level);
                if (m_hour != 0 || m_minute != 0 || m_second != 0) {
                    m_result += L' ';
                    Nested(FormatSettings.LongTimeFormat, level);
                }
                break;
            case L'A':
                count = AmPm(format, i);
                break;
            case L'/':
                m_result += FormatSettings.DateSeparator;
                break;
            case L':':
                m_result += FormatSettings.TimeSeparator;
                break;
            case L'\'':
            case L'"': {
                const std::size_t close = format.find(starter, i + 1);
                const std::size_t end = close == String::npos ? format.size() : close;
                m_result.append(format, i + 1, end - i - 1);
                count = end - i + (close == String::npos ? 0 : 1);
                break;
            }
            default:
                m_result += starter;
                break;
            }
            i += count;
        }
    }

    // Writes the marker's own letters ("am/pm" gives "pm", "A/P" gives "P"); "ampm" takes the texts
    // of FormatSettings. A lone "a" is an ordinary letter.
    std::size_t AmPm(const String& format, std::size_t at)
    {
        const bool pm = m_hour >= 12;
        switch (AmPmLength(format, at)) {
        case 5:
            m_result.append(format, at + (pm ? 3 : 0), 2);
            return 5;
        case 4:
            m_result += pm ? FormatSettings.TimePMString : FormatSettings.TimeAMString;
            return 4;
        case 3:
            m_result += format[at + (pm ? 2 : 0)];
            return 3;
        default:
            m_result += format[at];
            return 1;
        }
    }

    TDateTime m_value;
    int m_year = 0, m_month = 0, m_day = 0;
    int m_hour = 0, m_minute = 0, m_second = 0, m_millisecond = 0;
    String m_result;
};

}  // namespace

String FormatDateTime(const String& format, TDateTime value)
{
    return TDateTimeWriter(value).Write(format);
}

String DateToStr(TDateTime value) { return FormatDateTime(L"ddddd", value); }
String TimeToStr(TDateTime value) { return FormatDateTime(L"tt", value); }
String DateTimeToStr(TDateTime value) { return FormatDateTime(L"c", value); }
