#pragma once
// The process-wide number, date and time formats that Format, FormatDateTime, FloatToStr and their
// kin follow. Code changes them at run time (a component sets the time separator, for one) and every
// later text of the process follows. The portable defaults are US English; a Windows program start
// may fill them from the user's locale.
#include "rtl/String.h"

#include <array>

struct TFormatSettings {
    String CurrencyString = L"$";
    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int CurrencyFormat = 0;
    // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $"
    int NegCurrFormat = 0;
    int CurrencyDecimals = 2;
    wchar_t ThousandSeparator = L',';
    wchar_t DecimalSeparator = L'.';
    wchar_t DateSeparator = L'/';
    wchar_t TimeSeparator = L':';
    wchar_t ListSeparator = L',';
    String ShortDateFormat = L"M/d/yyyy";
    String LongDateFormat = L"dddd, MMMM d, yyyy";
    String TimeAMString = L"AM";
    String TimePMString = L"PM";
    String ShortTimeFormat = L"h:mm AMPM";
    String LongTimeFormat = L"h:mm:ss AMPM";
    std::array<String, 12> ShortMonthNames{L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                           L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
    std::array<String, 12> LongMonthNames{L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                          L"July",    L"August",   L"September", L"October", L"November", L"December"};
    // Sunday first.
    std::array<String, 7> ShortDayNames{L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    std::array<String, 7> LongDayNames{L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
};

extern TFormatSettings FormatSettings;
