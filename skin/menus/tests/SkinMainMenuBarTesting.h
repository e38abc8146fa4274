#pragma once
// What the main-menu bar tests share: a shown skinned form with its menus, a main menu of File,
// View, Tools and Help (each with sub-items), "Go" (a command of its own) and a hidden item, and the
// bar standing on the form, linked to the form, the menu and the skin.
#include "skin/menus/SkinMainMenu.h"
#include "skin/menus/SkinMainMenuBar.h"
#include "skin/menus/SkinMainMenuBarObjects.h"
#include "skin/form/tests/SkinFormTesting.h"
#include "skin/menus/SkinFormMenus.h"
#include "skin/menus/SkinMenu.h"

#include <string>
#include <vector>

namespace menubar_test {

// A bar standing on the form, linked to its skinned form, the menu and (skin not "") the form's skin;
// the cursor is kept off the bar.
TskSkinMainMenuBar* PlaceBar(TSkinnedTestForm& f, TMainMenu* menu, const String& skin);

struct TBarForm {
    // skin "" for none; width of the form.
    explicit TBarForm(const String& skin, int width = 420);
    ~TBarForm();

    TMenuItem* AddTop(const String& name, const String& caption, int subItems);
    // Paints the bar once (items take their places while they paint).
    void Paint();
    // The centre of the bar's item in bar coordinates.
    POINT Centre(int item) const;
    void Press(int x, int y);
    void Release(int x, int y);
    // Through the application's loop, as the keyboard's messages come.
    void Key(WORD key);
    void KeyMenu();
    bool AltKey(WORD key);  // Alt+key through the form's shortcut handling; true when taken
    // The top-level item whose sub-items the open cascade's first level lists; nullptr when closed.
    TMenuItem* OpenMenu() const;
    int DownItems() const;

    TSkinnedTestForm f;
    TskSkinFormMenus* menus = nullptr;
    TskSkinMainMenu* menu = nullptr;
    TskSkinMainMenuBar* bar = nullptr;
    std::vector<std::string> log;
};

}  // namespace menubar_test
