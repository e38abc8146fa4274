#include "skin/edits/SkinListSearch.h"

#include "rtl/StringRoutines.h"

namespace {

bool StartsWithNoCase(const String& text, const String& prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (AnsiUpperChar(text[i]) != AnsiUpperChar(prefix[i]))
            return false;
    return true;
}

}  // namespace

int FindItemPrefix(const std::vector<String>& items, const String& prefix, int startAfter)
{
    const int count = static_cast<int>(items.size());
    if (prefix.empty() || count == 0)
        return -1;
    const int first = startAfter >= 0 && startAfter < count ? startAfter + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        if (StartsWithNoCase(items[static_cast<size_t>(index)], prefix))
            return index;
    }
    return -1;
}

int SearchStartFor(const String& text, int itemIndex) { return text.size() == 1 ? itemIndex : -1; }

bool TickPassed(std::uint32_t now, std::uint32_t last, std::uint32_t pause)
{
    return static_cast<std::uint32_t>(now - last) >= pause;
}

const String& TskTypeAheadSearch::Type(wchar_t key, std::uint32_t now, bool autoComplete)
{
    if (!autoComplete) {
        m_text.assign(1, key);
        return m_text;
    }
    if (!m_started || TickPassed(now, m_lastTime, kSearchPause))
        m_text.clear();
    m_started = true;
    m_lastTime = now;
    m_text.push_back(key);
    return m_text;
}

TskCompletion CompleteTypedText(const String& typed, const String& item)
{
    TskCompletion result;
    result.Text = item;
    result.SelStart = static_cast<int>(typed.size() < item.size() ? typed.size() : item.size());
    result.SelLength = static_cast<int>(item.size()) - result.SelStart;
    return result;
}
