#include "uploader/kit/ServerQuery.h"

#include "uploader/core/HttpText.h"

#include <cstdio>

namespace {

String Encoded(const String& value)
{
    const std::string bytes = UrlEncodeFormValue(value);
    return String(bytes.begin(), bytes.end());  // the encoding is plain ASCII
}

String Decimal(long long number)
{
    return std::to_wstring(number);
}

}  // namespace

String BuildServerQueryText(const TServerQueryFields& fields)
{
    wchar_t stamp[16];
    std::swprintf(stamp, 16, L"%02d%03d", fields.Seconds % 100, fields.Milliseconds % 1000);
    wchar_t version[16];
    std::swprintf(version, 16, L"%08X", fields.PackedVersion);
    String query = stamp;
    query += L"&PID=" + Encoded(fields.ProductId);
    query += L"&LANG=" + Encoded(fields.Language);
    query += L"&RUNTIME=" + Encoded(Decimal(fields.StartCount));
    query += L"&VER=" + Encoded(version);
    query += L"&SVER=" + Encoded(Decimal(fields.SubVersion));
    query += L"&WVER=" + Encoded(fields.WindowsVersion);
    query += L"&WLANG=" + Encoded(Decimal(fields.SystemLanguage));
    query += L"&CHL=" + Encoded(fields.ChannelHex);
    return query;
}

String ChannelName(const String& registryValue)
{
    String name;
    for (wchar_t c : registryValue)
        if (c != L'"')
            name += c;
    const std::size_t slash = name.find_last_of(L"\\/");
    return slash == String::npos ? name : name.substr(slash + 1);
}
