#pragma once
// Chatvault's command-line switches. "s" and "r" follow the class library's rule (an argument that
// begins with "-" or "/" and whose rest is the switch, in any letter case); "autorun" is also taken
// after a "\", as the Run entry of older installations wrote it.
#include <string>
#include <vector>

namespace recorder {

struct TStartSwitches {
    bool CloseRunning = false;   // "s": close a running copy quietly and start nothing
    bool Restart = false;        // "r": take over from the running copy
    bool Autorun = false;        // "autorun": start with only the tray icon
    std::wstring HandOver;       // the first argument when it is no switch: handed to a running copy
};

// `arguments` without the program's own name.
TStartSwitches ParseStartSwitches(const std::vector<std::wstring>& arguments);

}  // namespace recorder
