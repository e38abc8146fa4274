#pragma once
// What the page control's tests share: a host form with page controls of named pages, the tabs'
// rectangles and close buttons, clicks, an event log, and a skin whose tab parts differ by colour.
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/controls/tests/SkinControlTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace page_control_test {

using namespace skin_controls_test;

constexpr TColor kHotFill = static_cast<TColor>(0x00D2BDB6);
constexpr TColor kFocusedFill = static_cast<TColor>(0x00B59385);
constexpr TColor kNavy = static_cast<TColor>(0x00800000);

inline LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }
inline POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A skin whose "tab" picture tells its parts apart by colour: the frame (border kFrameLine, inside
// kPage) at 0,0,40,30, the tab red, the active tab green and 4 pixels taller, the hot tab blue, a
// close button (12 x 12) yellow, and a "resizetoolbutton" picture in cyan. tabKeys are the tab
// entry's keys beyond the frame's; withResizeButton adds that entry.
constexpr TColor kFrameLine = static_cast<TColor>(0x00404040);
constexpr TColor kPage = static_cast<TColor>(0x00E0E0E0);
constexpr TColor kStrip = static_cast<TColor>(0x00808080);

std::unique_ptr<TskSkinData> LoadTabTestSkin(const std::string& tabKeys, bool withResizeButton);

class SkinPageControl : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(400, 240);
    std::vector<String> events;

    void TearDown() override { SetTabScrollerMaker({}); }

    TskSkinPageControl* Add(int pages, TskSkinData* skinData = nullptr, int width = 360, int height = 200)
    {
        auto* control = new TskSkinPageControl(form.get());
        control->SetParent(form.get());
        control->SetBounds(10, 10, width, height);
        for (int i = 0; i < pages; ++i) {
            auto* page = new TskSkinTabSheet(form.get());
            page->SetCaption(L"Page " + std::to_wstring(i + 1));
            page->SetPageControl(control);
        }
        if (pages)
            control->SetActivePageIndex(0);
        control->SetSkinData(skinData);
        control->ApplySkin();
        return control;
    }
    static RECT Tab(TskSkinPageControl* control, int tab)
    {
        RECT r{};
        control->GetTabRect(tab, r);
        return r;
    }
    static TskSkinCustomTabSheet* Sheet(TskSkinPageControl* control, int page)
    {
        return dynamic_cast<TskSkinCustomTabSheet*>(control->Pages(page));
    }
    static void Click(TskSkinPageControl* control, POINT p)
    {
        control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        control->Perform(WM_LBUTTONUP, 0, At(p));
    }
    // The centre of a page's close button in control coordinates, where the last paint put it.
    static POINT CloseButtonCentre(TskSkinPageControl* control, int page)
    {
        Snapshot(control);
        RECT r = Sheet(control, page)->CloseButtonRect;
        const RECT tab = Tab(control, control->Pages(page)->TabIndex());
        ::OffsetRect(&r, tab.left, tab.top);
        return Centre(r);
    }
    void Record(TskSkinPageControl* control, bool allowClose = true)
    {
        control->OnClose = [this, allowClose](TObject* sender, bool& canClose) {
            events.push_back(L"close " + static_cast<TTabSheet*>(sender)->Caption());
            canClose = allowClose;
        };
        control->OnAfterClose = [this](TObject*) { events.push_back(L"after"); };
        control->OnChanging = [this](TObject*, bool&) { events.push_back(L"changing"); };
        control->OnChange = [this](TObject*) { events.push_back(L"change"); };
    }
};

}  // namespace page_control_test
