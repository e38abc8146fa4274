#pragma once
// The keyboard search of the skinned lists and combo boxes, without a window: the system list box's
// prefix search (case-insensitive, starting after an item and wrapping round), the typed characters
// gathered into one search text while they come quickly enough, and the part of a completed text
// that the edit selects.
#include "rtl/String.h"

#include <cstdint>
#include <vector>

// How long typed characters keep adding to one search text.
constexpr std::uint32_t kSearchPause = 500;
// How often an edit's text is completed at most.
constexpr std::uint32_t kCompletionPause = 200;

// The first item, after startAfter and round to it again, whose text begins with prefix compared
// without case; startAfter -1 (or any index outside the list) searches from the top. -1 when none
// matches or prefix is empty.
int FindItemPrefix(const std::vector<String>& items, const String& prefix, int startAfter);

// Where a search for text starts: a single character looks past the current item (so that typing
// it again steps through the items beginning with it), a longer text from the top.
int SearchStartFor(const String& text, int itemIndex);

// True once `pause` milliseconds have passed since `last` by a 32-bit tick count, across its wrap.
bool TickPassed(std::uint32_t now, std::uint32_t last, std::uint32_t pause);

// Characters typed in a list, gathered while they come less than kSearchPause apart.
class TskTypeAheadSearch {
public:
    // The text to search for after `key` was typed at `now`. Without autoComplete every key is a
    // search of its own.
    const String& Type(wchar_t key, std::uint32_t now, bool autoComplete);
    const String& Text() const { return m_text; }
    std::uint32_t LastTime() const { return m_lastTime; }
    void SetLastTime(std::uint32_t now) { m_lastTime = now; }

private:
    String m_text;
    std::uint32_t m_lastTime = 0;
    bool m_started = false;
};

// What an edit shows after its typed text was completed to an item: the item's text with the
// added part selected.
struct TskCompletion {
    String Text;
    int SelStart = 0;
    int SelLength = 0;
};
// The completion of typed to item; SelLength 0 when the item adds nothing.
TskCompletion CompleteTypedText(const String& typed, const String& item);
