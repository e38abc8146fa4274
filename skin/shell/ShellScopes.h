#pragma once
// Small scopes the shell controls share: a flag held for the time of a call (the Syncing flags that
// keep linked controls from echoing a location back), the hourglass while a folder is read, and the
// quiet error mode while drives are asked about.
#include "toolkit/controls/Control.h"
#include "toolkit/forms/Screen.h"

class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : m_flag(flag), m_saved(flag) { flag = true; }
    ~TFlagScope() { m_flag = m_saved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};

// The process error mode for a scope. Reading a folder asks every drive in it for its attributes and
// icon; a drive without a disk must answer "nothing", never with a system box "There is no disk in
// the drive" for each one.
class TErrorModeScope {
public:
    explicit TErrorModeScope(UINT mode = SEM_FAILCRITICALERRORS) : m_saved(::SetErrorMode(mode)) {}
    ~TErrorModeScope() { ::SetErrorMode(m_saved); }
    TErrorModeScope(const TErrorModeScope&) = delete;
    TErrorModeScope& operator=(const TErrorModeScope&) = delete;

private:
    UINT m_saved;
};

class THourGlass {
public:
    THourGlass() : m_saved(Screen ? Screen->Cursor() : crDefault)
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~THourGlass()
    {
        if (Screen)
            Screen->SetCursor(m_saved);
    }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TCursor m_saved;
};
