#pragma once
// Small scopes the shell controls share: a flag held for the time of a call (the Syncing flags that
// keep linked controls from echoing a location back), and the hourglass while a folder is read.
#include "toolkit/Control.h"
#include "toolkit/Screen.h"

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
