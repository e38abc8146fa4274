#include "skin/menus/tests/SkinMainMenuBarTesting.h"

#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupWindow.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/controls/MenuItem.h"

namespace menubar_test {

TskSkinMainMenuBar* PlaceBar(TSkinnedTestForm& f, TMainMenu* menu, const String& skin)
{
    auto* bar = new TskSkinMainMenuBar(&f.form);
    bar->SetParent(&f.form);
    if (!skin.empty())
        bar->SetSkinData(&f.data);
    bar->SetSkinForm(f.skinForm);
    bar->SetMainMenu(menu);
    bar->CursorPos = [] { return POINT{-1000, -1000}; };
    return bar;
}

TBarForm::TBarForm(const String& skin, int width) : f(skin, width, 300)
{
    f.form.Show();
    menus = new TskSkinFormMenus(f.skinForm);
    menu = new TskSkinMainMenu(&f.form);
    AddTop(L"File", L"&File", 3);
    AddTop(L"View", L"&View", 2);
    TMenuItem* hidden = AddTop(L"Hidden", L"Hi&dden", 1);
    hidden->SetVisible(false);
    AddTop(L"Tools", L"&Tools", 2);
    TMenuItem* go = AddTop(L"Go", L"&Go", 0);
    go->OnClick = [this](TObject*) { log.push_back("click:Go"); };
    AddTop(L"Help", L"&Help", 1);
    bar = PlaceBar(f, menu, skin);
    bar->OnMainMenuItemClick = [this](TObject*, const String& id) { log.push_back("item:" + std::string(id.begin(), id.end())); };
    Paint();
}

TBarForm::~TBarForm()
{
    menus->SkinMenu()->CloseLevels(0);
    Application->ProcessMessages();
}

TMenuItem* TBarForm::AddTop(const String& name, const String& caption, int subItems)
{
    auto* top = new TMenuItem(&f.form);
    top->SetName(name);
    top->SetCaption(caption);
    for (int i = 0; i < subItems; ++i) {
        auto* sub = new TMenuItem(&f.form);
        sub->SetName(name + L"Sub" + std::to_wstring(i));
        sub->SetCaption(name + L" item " + std::to_wstring(i));
        const std::string label = std::string(name.begin(), name.end()) + std::to_string(i);
        sub->OnClick = [this, label](TObject*) { log.push_back("click:" + label); };
        top->Add(sub);
    }
    menu->Items()->Add(top);
    return top;
}

void TBarForm::Paint()
{
    TBitmap picture;
    picture.SetSize(bar->Width(), bar->Height());
    bar->PaintBar(picture.Canvas());
}

POINT TBarForm::Centre(int item) const
{
    const TRect& r = bar->Item(item)->ObjectRect;
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void TBarForm::Press(int x, int y) { bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
void TBarForm::Release(int x, int y) { bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }

void TBarForm::Key(WORD key)
{
    ::PostMessageW(f.form.Handle(), WM_KEYDOWN, key, 0);
    Application->ProcessMessages();
}

void TBarForm::KeyMenu() { ::SendMessageW(f.form.Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0); }

bool TBarForm::AltKey(WORD key)
{
    TWMKey message{WM_SYSKEYDOWN, key, 0x20000000, 0};
    return f.form.IsShortCut(message);
}

TMenuItem* TBarForm::OpenMenu() const
{
    TskSkinMenu* engine = menus->SkinMenu();
    if (!engine->Visible() || engine->LevelCount() == 0 || engine->Level(0)->ItemCount() == 0)
        return nullptr;
    return engine->Level(0)->Item(0)->MenuItem()->Parent();
}

int TBarForm::DownItems() const
{
    int down = 0;
    for (int i = 0; i < bar->ObjectCount(); ++i)
        down += bar->Object(i)->Down ? 1 : 0;
    return down;
}

}  // namespace menubar_test
