#include "web/browser/BrowserText.h"

#include "rtl/StringRoutines.h"

namespace {

void ReplaceAll(String& text, const String& from, const String& to)
{
    for (size_t at = text.find(from); at != String::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

String ReplaceDialogCaption(const String& caption, const String& newCaption)
{
    String result = caption;
    ReplaceAll(result, L"Microsoft ", L"");
    ReplaceAll(result, L"Internet Explorer", newCaption);
    return result;
}

bool ContainsNoCase(const String& text, const String& word)
{
    return UpperCase(text).find(UpperCase(word)) != String::npos;
}

String RegistryUserAgentValue(const String& userAgent)
{
    return L"User-agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)(" + userAgent + L")";
}

bool IsNavigableCodeLine(const String& line)
{
    const String lower = LowerCase(line);
    const String four = lower.substr(0, 4);
    return four == L"http" || four == L"www." || four == L"ftp:" || four == L"file" || lower.substr(0, 6) == L"about:";
}
