#pragma once
// The language keys the program looks up, with the built-in text each has: the language files in
// lang\ must carry every one of them (a test reads them all). Portable.
#include "rtl/String.h"

#include <vector>

struct TKitText {
    const wchar_t* Section;
    const wchar_t* Key;
    const wchar_t* Builtin;
};

// [LibRes]: the update dialog's texts.
namespace update_text {
inline constexpr TKitText Caption{L"LibRes", L"TfrmKitUpdateForm.Caption", L"Check for Update"};
inline constexpr TKitText Ok{L"LibRes", L"btnOk.Caption", L"&OK"};
inline constexpr TKitText Cancel{L"LibRes", L"btnCancel.Caption", L"&Cancel"};
inline constexpr TKitText AutoCheck{L"LibRes", L"cbAutoCheckUpdate.Caption", L"&Auto Check Update"};
inline constexpr TKitText Connecting{L"LibRes", L"Update.Connecting", L"Connecting..."};
inline constexpr TKitText NetError{L"LibRes", L"Update.NetError",
                                   L"The update server cannot be reached. Please try again later."};
inline constexpr TKitText UpToDate{L"LibRes", L"Update.LastVersionAlready", L"You already have the latest version."};
inline constexpr TKitText Timer{L"LibRes", L"lblTimer.Caption", L"This window will close in {1} sec(s)..."};
}  // namespace update_text

// Every key the program reads from [LibRes] and [AppRes], "AppName" included.
const std::vector<TKitText>& LookedUpTexts();

// The built-in table of Clipferry's main form: its [AppRes] texts, as language file text.
String ClipferryBuiltinLanguage();
