#pragma once
// The update server's reply, as the update dialog reads it: lines of a name, "=" and a value, names
// compared without regard to case. A reply counts only when its "magicword" is the program's. The
// settings a reply pushes are held to a fixed list of harmless ones ("Banner." texts, the check's
// interval and its countdown), each value checked for its type and range: a reply can never move
// an address, a path, a name, a credential or the magic word itself. Portable.
#include "rtl/String.h"

#include <utility>
#include <vector>

struct TUpdateReply {
    bool MagicWordMatches = false;
    int Result = -1;  // -1 when the reply has no number there
    String Info;
    String Page;  // only an "http://" or "https://" address; anything else is dropped
    // The settings to store, in reply order, already checked.
    std::vector<std::pair<String, String>> Settings;
    // Pushed settings that were refused, by name, for the log.
    std::vector<String> Refused;
};

TUpdateReply ParseUpdateReply(const String& reply, const String& magicWord);

// True when a reply may set `name` to `value`; `value` comes back in its stored form (an integer
// without blanks).
bool AcceptPushedSetting(const String& name, String& value);

// The seconds the update dialog counts down from ("Update.DelaySeconds", at least 5), and the
// seconds left after `elapsed` whole seconds (never below 0).
int UpdateCountdownSeconds(int delaySetting);
int UpdateSecondsLeft(int countdown, int elapsed);
