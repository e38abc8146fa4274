#include "recorder/core/UpdateReply.h"

#include "rtl/StringRoutines.h"

#include <climits>

namespace recorder {

TUpdateReply::TUpdateReply(const std::string& body)
{
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = body.size();
        const std::string line = body.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            m_lines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        const bool crLf = end + 1 < body.size() && body[end] == '\r' && body[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

std::string TUpdateReply::Value(const std::string& name, bool* found) const
{
    for (const auto& [lineName, value] : m_lines) {
        if (SameText(std::string_view(lineName), std::string_view(name))) {
            if (found)
                *found = true;
            return value;
        }
    }
    if (found)
        *found = false;
    return std::string();
}

bool TUpdateReply::MagicWordMatches(const std::string& magicWord) const
{
    bool found = false;
    const std::string value = Value("magicword", &found);
    return found && !magicWord.empty() && SameText(std::string_view(value), std::string_view(magicWord));
}

int TUpdateReply::Result() const
{
    const std::string text = Value("Result");
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return 0;
    long long number = 0;
    for (; i < text.size() && text[i] != ' '; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        number = number * 10 + (text[i] - '0');
        if (number > INT_MAX)
            return 0;
    }
    for (; i < text.size(); ++i)
        if (text[i] != ' ')
            return 0;
    return static_cast<int>(negative ? -number : number);
}

bool IsSafeBrowserUrl(const std::string& url)
{
    std::size_t hostStart;
    if (StartsWithText(std::string_view(url), "http://"))
        hostStart = 7;
    else if (StartsWithText(std::string_view(url), "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 0x7F || c == '"')
            return false;
    }
    return true;
}

}  // namespace recorder
