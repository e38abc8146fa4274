// The images grid menu: its size, keys and mouse, its events, and the application hook it lives
// on while open.
#include "skin/menus/SkinImagesMenu.h"

#include "skin/controls/SkinHint.h"
#include "toolkit/forms/Form.h"

#include "skin/pixels/SkinGeometry.h"
#include "testing/Windows.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TGridFixture {
    explicit TGridFixture(int cells, int columns = 8)
    {
        images.SetWidth(16);
        images.SetHeight(16);
        TBitmap cell;
        cell.SetSize(16, 16);
        cell.Canvas()->Brush()->SetColor(clTeal);
        cell.Canvas()->FillRect({0, 0, 16, 16});
        for (int i = 0; i < cells; ++i)
            images.AddMasked(&cell, clFuchsia);
        menu.SetImages(&images);
        menu.SetColumnsCount(columns);
        for (int i = 0; i < cells; ++i) {
            TskImagesMenuItem* item = menu.ImagesItems()->Add();
            item->SetImageIndex(i);
            item->OnClick = [this, i](TObject*) { log.push_back("click:" + std::to_string(i)); };
        }
        menu.OnItemClick = [this](TObject*) { log.push_back("item-click"); };
        menu.OnChange = [this](TObject*) { log.push_back("change"); };
        menu.OnInternalChange = [this](TObject*) { log.push_back("internal-change"); };
        menu.OnMenuClose = [this](TObject*) { log.push_back("menu-close"); };
        menu.OnInternalClose = [this](TObject*) { log.push_back("internal-close"); };
    }
    ~TGridFixture()
    {
        if (menu.PopupWindow())
            menu.PopupWindow()->Hide(false);
        Application->ProcessMessages();
    }
    void Key(WORD key)
    {
        ::PostMessageW(target.Handle(), WM_KEYDOWN, key, 0);
        Application->ProcessMessages();
    }
    // The grid holds the capture, so the real pointer's moves reach it wherever the pointer is:
    // tests of the keys open it away from the pointer.
    static RECT AwayFromPointer()
    {
        POINT pointer{};
        ::GetCursorPos(&pointer);
        const int x = pointer.x > 400 ? 40 : pointer.x + 300;
        return {x, 100, x + 40, 120};
    }
    RECT WindowRect()
    {
        RECT rect{};
        ::GetWindowRect(menu.PopupWindow()->Handle(), &rect);
        return rect;
    }

    testing_support::TTestWindow target;
    TImageList images{nullptr};
    TskSkinImagesMenu menu{nullptr};
    std::vector<std::string> log;
};

TEST(SkinImagesMenu, ColumnsOutsideOneToFiftyAreIgnored)
{
    TskSkinImagesMenu menu(nullptr);
    menu.SetColumnsCount(8);
    menu.SetColumnsCount(0);
    EXPECT_EQ(menu.ColumnsCount(), 8);
    menu.SetColumnsCount(51);
    EXPECT_EQ(menu.ColumnsCount(), 8);
    menu.SetColumnsCount(50);
    EXPECT_EQ(menu.ColumnsCount(), 50);
}

TEST(SkinImagesMenu, FortyCellsInEightColumnsMakeAPlainGridOf218By144)
{
    TGridFixture f(40);
    f.menu.PopupAtRect({100, 100, 140, 120});
    ASSERT_NE(f.menu.PopupWindow(), nullptr);
    const RECT rect = f.WindowRect();
    EXPECT_EQ(rect.right - rect.left, 218);
    EXPECT_EQ(rect.bottom - rect.top, 144);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 120) << "below its anchor";
    EXPECT_EQ(::GetCapture(), f.menu.PopupWindow()->Handle());
}

TEST(SkinImagesMenu, AGridThatWouldPassTheBottomOpensAboveItsAnchor)
{
    TGridFixture f(40);
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const RECT anchor{100, area.bottom - 30, 140, area.bottom - 10};
    f.menu.PopupAtRect(anchor);
    EXPECT_EQ(f.WindowRect().bottom, anchor.top);
}

TEST(SkinImagesMenu, KeysMoveAndChooseAndNeverReachTheFocusedWindow)
{
    TGridFixture f(12, 4);
    f.menu.PopupAtRect(TGridFixture::AwayFromPointer());
    f.Key(VK_RIGHT);
    EXPECT_EQ(f.menu.PopupWindow()->HotIndex(), 0);
    f.Key(VK_DOWN);
    EXPECT_EQ(f.menu.PopupWindow()->HotIndex(), 4) << "the cell below";
    f.Key(VK_LEFT);
    EXPECT_EQ(f.menu.PopupWindow()->HotIndex(), 3);
    EXPECT_EQ(f.target.Received(WM_KEYDOWN), 0) << "keys belong to the grid while it is open";
    f.Key(VK_RETURN);
    EXPECT_EQ(f.menu.PopupWindow(), nullptr);
    EXPECT_EQ(f.menu.ItemIndex(), 3);
    EXPECT_EQ(f.log, (std::vector<std::string>{"internal-close", "menu-close", "click:3", "item-click",
                                               "internal-change", "change"}));
    f.Key(VK_RETURN);
    EXPECT_EQ(f.target.Received(WM_KEYDOWN), 1) << "closed: keys go where they went before";

    f.log.clear();
    f.menu.PopupAtRect(TGridFixture::AwayFromPointer());
    f.Key(VK_SPACE);  // nothing hot: the current choice is reported again, unchanged
    EXPECT_EQ(f.log, (std::vector<std::string>{"internal-close", "menu-close", "click:3", "item-click"}));
}

TEST(SkinImagesMenu, EscapeAndAClickOutsideOnlyClose)
{
    TGridFixture f(6);
    f.menu.PopupAtRect(TGridFixture::AwayFromPointer());
    f.Key(VK_RIGHT);
    f.Key(VK_ESCAPE);
    EXPECT_EQ(f.log, (std::vector<std::string>{"internal-close", "menu-close"}));
    EXPECT_EQ(f.menu.ItemIndex(), -1);

    f.log.clear();
    f.menu.PopupAtRect({100, 100, 140, 120});
    ::PostMessageW(f.target.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    Application->ProcessMessages();
    EXPECT_EQ(f.menu.PopupWindow(), nullptr);
    EXPECT_EQ(f.log, (std::vector<std::string>{"internal-close", "menu-close"}));
}

TEST(SkinImagesMenu, AClickOnACellChoosesIt)
{
    TGridFixture f(6, 3);
    f.menu.PopupAtRect({100, 100, 140, 120});
    const HWND window = f.menu.PopupWindow()->Handle();
    const TRect cell = f.menu.ImagesItems()->Items(4)->ItemRect;
    const LPARAM at = MAKELPARAM((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
    EXPECT_EQ(f.menu.PopupWindow()->HotIndex(), 4);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
    Application->ProcessMessages();
    EXPECT_EQ(f.menu.ItemIndex(), 4);
    EXPECT_EQ(f.menu.GetSelectedItem(), f.menu.ImagesItems()->Items(4));
    EXPECT_EQ(f.log.back(), "change");
    EXPECT_NE(::GetCapture(), window);
}

// The cells' hints through the main form's skinned hint: shown for the hovered cell after the
// hint pause, gone when the pointer reaches a cell without one, at a press, when the pointer
// leaves and when the grid closes; none at all with ShowHints off.
TEST(SkinImagesMenu, AHoveredCellShowsItsHint)
{
    TForm* savedMain = Application->MainForm();
    TForm mainForm(nullptr);
    Application->SetMainForm(&mainForm);
    auto* hint = new TskSkinHint(&mainForm);
    POINT cursor{};
    hint->CursorPos = [&cursor] { return cursor; };
    {
        TGridFixture f(6, 3);
        f.menu.ImagesItems()->Items(1)->SetHint(L"Teal one");
        f.menu.ImagesItems()->Items(4)->SetHint(L"Teal four");
        f.menu.SetSkinHint(hint);
        auto shows = [&] { return hint->HintWindow()->Visible() && ::IsWindowVisible(hint->HintWindow()->Handle()); };
        auto hover = [&](int index) {
            const TRect cell = f.menu.ImagesItems()->Items(index)->ItemRect;
            const POINT at{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
            cursor = at;
            ::ClientToScreen(f.menu.PopupWindow()->Handle(), &cursor);
            ::SendMessageW(f.menu.PopupWindow()->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
            return MAKELPARAM(at.x, at.y);
        };
        auto pauseElapses = [&] { hint->ShowHintTimer(nullptr); };

        f.menu.PopupAtRect(TGridFixture::AwayFromPointer());
        hover(1);
        ASSERT_NE(hint->ManualHintTimer(), nullptr) << "the hint waits for the application's hint pause";
        pauseElapses();
        EXPECT_TRUE(shows());
        EXPECT_EQ(hint->HintWindow()->Caption(), L"Teal one");

        hover(2);
        EXPECT_FALSE(shows()) << "a cell without a hint hides the last one";
        EXPECT_EQ(hint->ManualHintTimer(), nullptr);

        hover(4);
        pauseElapses();
        EXPECT_EQ(hint->HintWindow()->Caption(), L"Teal four");
        ::SendMessageW(f.menu.PopupWindow()->Handle(), CM_MOUSELEAVE, 0, 0);
        EXPECT_FALSE(shows()) << "the pointer left the grid";

        const LPARAM at = hover(1);
        pauseElapses();
        ASSERT_TRUE(shows());
        ::SendMessageW(f.menu.PopupWindow()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        EXPECT_FALSE(shows()) << "a press hides it";
        f.Key(VK_ESCAPE);

        f.menu.PopupAtRect(TGridFixture::AwayFromPointer());
        hover(4);
        pauseElapses();
        ASSERT_TRUE(shows());
        f.Key(VK_ESCAPE);
        EXPECT_EQ(f.menu.PopupWindow(), nullptr);
        EXPECT_FALSE(shows()) << "closing the grid hides it";

        f.menu.SetShowHints(false);
        f.menu.PopupAtRect(TGridFixture::AwayFromPointer());
        hover(1);
        EXPECT_EQ(hint->ManualHintTimer(), nullptr);
        f.Key(VK_ESCAPE);
    }
    Application->SetMainForm(savedMain);
}

// Images but no cells: nothing to lay out or size by, so nothing opens.
TEST(SkinImagesMenu, ImagesWithoutItemsOpenNothing)
{
    TGridFixture f(4);
    f.menu.ImagesItems()->Clear();
    int popups = 0;
    f.menu.OnMenuPopup = [&](TObject*) { ++popups; };
    f.menu.PopupAtRect({100, 100, 140, 120});
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(f.menu.PopupWindow(), nullptr);
    EXPECT_EQ(f.menu.GetSelectedItem(), nullptr);
}

// Hooks of the application come off in any order: a hook that left while the grid was open
// takes nothing of the grid's with it, and the grid's own leaves no trace.
TEST(SkinImagesMenu, ItsHookAndAnotherComeAndGoInAnyOrder)
{
    TGridFixture f(6);
    const int before = Application->MessageFilterCount();
    int otherSaw = 0;
    auto other = std::make_unique<TApplicationMessageFilter>([&](MSG& msg, bool&) {
        if (msg.message == WM_KEYDOWN)
            ++otherSaw;
    });
    f.menu.PopupAtRect(TGridFixture::AwayFromPointer());
    EXPECT_EQ(Application->MessageFilterCount(), before + 2);
    other.reset();  // the older hook leaves first
    f.Key(VK_RIGHT);
    EXPECT_EQ(f.menu.PopupWindow()->HotIndex(), 0) << "the grid still hears its keys";
    f.Key(VK_ESCAPE);
    EXPECT_EQ(Application->MessageFilterCount(), before);
    EXPECT_EQ(otherSaw, 0) << "the grid handled its keys before an older hook";
}

TEST(SkinImagesMenu, FadesInByTimerToItsOpacity)
{
    TGridFixture f(6);
    f.menu.SetAlphaBlend(true);
    f.menu.SetAlphaBlendAnimation(true);
    f.menu.SetAlphaBlendValue(150);
    f.menu.PopupAtRect({100, 100, 140, 120});
    const HWND window = f.menu.PopupWindow()->Handle();
    EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 255;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 0) << "PopupAtRect returns before the fade";
    f.menu.PopupWindow()->FadeTimer()->Timer();
    ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 10);
    for (int i = 0; i < 20; ++i)
        f.menu.PopupWindow()->FadeTimer()->Timer();
    ::GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 150);
    EXPECT_FALSE(f.menu.PopupWindow()->FadeTimer()->Enabled());
}

}  // namespace
