// The system menu's contents per window state, and the user's menu with the form's items merged in.
#include "skin/menus/SkinSystemMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Names(const std::vector<TskSystemMenuEntry>& entries)
{
    std::wstring names;
    for (const TskSystemMenuEntry& e : entries) {
        if (!names.empty())
            names += L" ";
        if (e.Command == TskSystemCommand::UserItem)
            names += L"user" + std::to_wstring(e.UserIndex);
        else if (e.Command == TskSystemCommand::Separator)
            names += L"-";
        else
            names += e.Name;
    }
    return names;
}

TskSystemMenuState State(TskFormState formState, bool rolledUp = false, bool mdiChild = false)
{
    TskSystemMenuState s;
    s.State = formState;
    s.RolledUp = rolledUp;
    s.MDIChild = mdiChild;
    return s;
}

TEST(SkinSystemMenu, ContentsPerState)
{
    struct Case {
        const char* what;
        TskSystemMenuState state;
        const wchar_t* expected;
    };
    TskSystemMenuState noIcons = State(fstNormal);
    noIcons.MinimizeIcon = noIcons.MaximizeIcon = noIcons.RollUpIcon = false;
    TskSystemMenuState tray = State(fstNormal);
    tray.MinimizeToTrayIcon = true;
    const Case cases[] = {
        {"normal", State(fstNormal), L"DSF_MINITEM DSF_MAXITEM DSF_ROLLUP - DSF_CLOSE"},
        {"maximized", State(fstMaximized), L"DSF_MINITEM DSF_RESTORE DSF_ROLLUP - DSF_CLOSE"},
        {"maximized MDI child: no roll-up", State(fstMaximized, false, true), L"DSF_MINITEM DSF_RESTORE - DSF_CLOSE"},
        {"minimized", State(fstMinimized), L"DSF_MAXITEM DSF_RESTORE - DSF_CLOSE"},
        {"rolled up", State(fstNormal, true), L"DSF_MINITEM DSF_MAXITEM DSF_RESTORE - DSF_CLOSE"},
        {"with the tray", tray, L"DSF_MINITEM DSF_MAXITEM DSF_ROLLUP DSF_MINTOTRAY - DSF_CLOSE"},
        {"nothing but close: no separator", noIcons, L"DSF_CLOSE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(BuildSystemMenu(c.state)), c.expected) << c.what;
}

TEST(SkinSystemMenu, CloseNamesItsShortCutAndOwnTexts)
{
    const auto normal = BuildSystemMenu(State(fstNormal));
    EXPECT_STREQ(normal.back().ShortCut, L"Alt+F4");
    EXPECT_STREQ(normal.back().OwnText, L"&Close");
    EXPECT_STREQ(normal.back().TextKey, L"MI_CLOSECAPTION");
    EXPECT_STREQ(normal.front().OwnText, L"Mi&nimize");
    EXPECT_STREQ(BuildSystemMenu(State(fstNormal, false, true)).back().ShortCut, L"Ctrl+F4");
}

TEST(SkinSystemMenu, UserMenuKeepsItsItemsBetweenTheFormsOwn)
{
    const std::vector<std::wstring_view> user{L"DSF_CLOSE", L"About", L"-", L"DSF_MINITEM", L"Settings"};
    EXPECT_EQ(Names(MergeUserSystemMenu(State(fstNormal), user)),
              L"DSF_MINITEM DSF_MAXITEM DSF_ROLLUP user1 user2 user4 DSF_CLOSE");
    // The order reads Minimize, Restore, Maximize, Roll up.
    EXPECT_EQ(Names(MergeUserSystemMenu(State(fstNormal, true), {L"About"})),
              L"DSF_MINITEM DSF_RESTORE DSF_MAXITEM user0 DSF_CLOSE");
    EXPECT_EQ(Names(MergeUserSystemMenu(State(fstMaximized), {})), L"DSF_MINITEM DSF_RESTORE DSF_ROLLUP DSF_CLOSE");
}

}  // namespace
