#include "toolkit/objects/ShortCut.h"

#include <gtest/gtest.h>

TEST(ShortCut, TextTable)
{
    struct Case {
        TShortCut shortCut;
        const wchar_t* text;
    };
    const Case cases[] = {
        {static_cast<TShortCut>('S' | scCtrl), L"Ctrl+S"},
        {VK_F2, L"F2"},
        {static_cast<TShortCut>(VK_F4 | scAlt), L"Alt+F4"},  // the system menu's Close
        {static_cast<TShortCut>(VK_F4 | scCtrl), L"Ctrl+F4"},  // an MDI child's Close
        {static_cast<TShortCut>(VK_DELETE | scShift | scCtrl), L"Shift+Ctrl+Del"},
        {static_cast<TShortCut>(VK_INSERT | scShift), L"Shift+Ins"},
        {static_cast<TShortCut>('A' | scCtrl | scAlt), L"Ctrl+Alt+A"},
        {'7', L"7"},
        {VK_RETURN, L"Enter"},
        {VK_ESCAPE, L"Esc"},
        {VK_SPACE, L"Space"},
        {VK_BACK, L"BkSp"},
        {VK_TAB, L"Tab"},
        {VK_PRIOR, L"PgUp"},
        {VK_NEXT, L"PgDn"},
        {VK_HOME, L"Home"},
        {VK_END, L"End"},
        {VK_LEFT, L"Left"},
        {VK_DOWN, L"Down"},
        {VK_F12, L"F12"},
        {VK_F24, L"F24"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, ShortCutToText(c.shortCut)) << c.text;
        EXPECT_EQ(c.shortCut, TextToShortCut(c.text)) << c.text;
    }
}

TEST(ShortCut, TextIsReadWithoutRegardToCaseOrModifierOrder)
{
    EXPECT_EQ(TextToShortCut(L"Ctrl+Alt+A"), TextToShortCut(L"alt+CTRL+a"));
    EXPECT_EQ(static_cast<TShortCut>(VK_F4 | scAlt), TextToShortCut(L"ALT+f4"));
    // Numeric keypad digits read like the digits of the main block.
    EXPECT_EQ(L"Ctrl+3", ShortCutToText(static_cast<TShortCut>(VK_NUMPAD3 | scCtrl)));
}

TEST(ShortCut, UnknownTextIsNoShortCut)
{
    for (const wchar_t* text : {L"", L"Ctrl+", L"Ctrl+Foo", L"Hyper+A", L"F25", L"Ctrl S"})
        EXPECT_EQ(scNone, TextToShortCut(text)) << text;
    EXPECT_EQ(L"", ShortCutToText(scNone));
}

TEST(ShortCut, KeyAndShiftRoundTrip)
{
    const TShortCut shortCut = ShortCut('R', TShiftState{ssCtrl, ssShift});
    EXPECT_EQ(static_cast<TShortCut>('R' | scCtrl | scShift), shortCut);
    WORD key = 0;
    TShiftState shift;
    ShortCutToKey(shortCut, key, shift);
    EXPECT_EQ('R', key);
    EXPECT_EQ((TShiftState{ssCtrl, ssShift}), shift);
    EXPECT_EQ(scNone, ShortCut(0x1234, TShiftState()));  // no room beside the modifier bits
}

TEST(ShortCut, FromMessageTakesAltFromTheKeyDataAndTheRestFromTheKeyboard)
{
    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE pressed[256] = {};
    pressed[VK_CONTROL] = 0x80;
    ASSERT_TRUE(::SetKeyboardState(pressed));
    const TShortCut withCtrl = ShortCutFromMessage('S', 0);
    const TShortCut withAlt = ShortCutFromMessage(VK_F4, static_cast<LPARAM>(KF_ALTDOWN) << 16);
    ::SetKeyboardState(keys);
    EXPECT_EQ(static_cast<TShortCut>('S' | scCtrl), withCtrl);
    EXPECT_EQ(static_cast<TShortCut>(VK_F4 | scAlt | scCtrl), withAlt);
}

TEST(ShortCut, Hotkeys)
{
    struct Case {
        const wchar_t* caption;
        const wchar_t* stripped;
        wchar_t hotkey;
    };
    const Case cases[] = {
        {L"&Record...", L"Record...", L'R'},
        {L"S&top", L"Stop", L'T'},
        {L"Home &Page...", L"Home Page...", L'P'},
        {L"Save && &exit", L"Save & exit", L'E'},
        {L"No hotkey", L"No hotkey", 0},
        {L"Trailing&", L"Trailing", 0},
        {L"&&", L"&", 0},
        {L"-", L"-", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stripped, StripHotkey(c.caption)) << c.caption;
        EXPECT_EQ(c.hotkey, GetHotkey(c.caption)) << c.caption;
    }
}
