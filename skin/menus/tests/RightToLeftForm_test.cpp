// A form described right to left, on a system with a right-to-left locale: its labels align their
// text from the right edge (a label that keeps its own left-to-right mode does not), and the
// skinned menus of the form read their captions right to left.
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/SkinData.h"
#include "skin/menus/SkinMenuItem.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/menus/SkinPopupWindow.h"
#include "skin/menus/tests/SkinMenuTesting.h"
#include "rtl/StringList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/controls/MenuItem.h"
#include "toolkit/objects/PropertyRegistry.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace skin_controls_test;
using menu_test::TMenuFixture;

namespace {

// The system's right-to-left locale switched on for one test, as it was afterwards.
class TMiddleEastLocale {
public:
    TMiddleEastLocale() : m_was(SysLocaleMiddleEast()) { SetSysLocaleMiddleEast(true); }
    ~TMiddleEastLocale() { SetSysLocaleMiddleEast(m_was); }
    TMiddleEastLocale(const TMiddleEastLocale&) = delete;
    TMiddleEastLocale& operator=(const TMiddleEastLocale&) = delete;

private:
    bool m_was;
};

// One "Property = Value" line of a form file, for the form itself (component "") or a named
// component of it.
struct TFormLine {
    const wchar_t* component;
    const wchar_t* property;
    const wchar_t* value;
};

void ApplyFormFile(TForm& form, std::initializer_list<TFormLine> lines)
{
    for (const TFormLine& line : lines) {
        TComponent* target = *line.component ? form.FindComponent(line.component) : &form;
        ASSERT_NE(target, nullptr);
        SetPropValue(target, line.property, line.value);
    }
}

// The first and last columns of the label's area that hold text.
struct TInk {
    int first = -1;
    int last = -1;
};

TInk InkColumns(TBitmap& picture, TControl* label)
{
    TInk ink;
    for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
        for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
            if (!SameColor(PixelAt(picture, x, y), kBackground, 8)) {
                if (ink.first < 0)
                    ink.first = x - label->Left();
                ink.last = x - label->Left();
                break;
            }
    return ink;
}

template <typename L>
L* AddLabel(TForm& form, TWinControl* parent, const wchar_t* name, int top)
{
    auto* label = new L(&form);
    label->SetName(name);
    label->SetParent(parent);
    label->SetAutoSize(false);
    label->SetBounds(10, top, 200, 24);
    return label;
}

TEST(RightToLeftForm, LabelsOfARightToLeftFormAlignTheirTextFromTheRight)
{
    TMiddleEastLocale locale;
    auto form = MakeHostForm(300, 200);
    auto* panel = new TBackgroundPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 300, 200);
    auto* std = AddLabel<TskSkinStdLabel>(*form, panel, L"StdLabel", 10);
    auto* link = AddLabel<TskSkinLinkLabel>(*form, panel, L"LinkLabel", 40);
    auto* text = AddLabel<TskSkinTextLabel>(*form, panel, L"TextLabel", 70);
    auto* own = AddLabel<TskSkinTextLabel>(*form, panel, L"OwnModeLabel", 100);
    std->SetCaption(L"Ab");
    link->SetCaption(L"Ab");
    text->Lines()->Add(L"Ab");
    own->Lines()->Add(L"Ab");
    ApplyFormFile(*form, {{L"", L"BiDiMode", L"bdRightToLeft"},
                          {L"StdLabel", L"ParentBiDiMode", L"True"},
                          {L"LinkLabel", L"ParentBiDiMode", L"True"},
                          {L"TextLabel", L"ParentBiDiMode", L"True"},
                          {L"OwnModeLabel", L"BiDiMode", L"bdLeftToRight"}});
    ASSERT_EQ(text->BiDiMode(), bdRightToLeft) << "the panel and the label follow the form";
    ASSERT_EQ(GetPropValue(own, L"ParentBiDiMode"), L"False");

    auto picture = Snapshot(panel);
    for (TControl* label : {static_cast<TControl*>(std), static_cast<TControl*>(link), static_cast<TControl*>(text)}) {
        const TInk ink = InkColumns(*picture, label);
        ASSERT_GE(ink.first, 0) << menu_test::Narrow(label->Name());
        EXPECT_GT(ink.first, 100) << menu_test::Narrow(label->Name()) << ": left-justified text starts at the right half";
        EXPECT_GE(ink.last, 190) << menu_test::Narrow(label->Name()) << ": and ends at the right edge";
    }
    const TInk ownInk = InkColumns(*picture, own);
    EXPECT_LT(ownInk.last, 100) << "a label of its own left-to-right mode stays at the left";
}

TEST(RightToLeftForm, ARightToLeftTextLabelGrowsToTheLeft)
{
    TMiddleEastLocale locale;
    auto form = MakeHostForm(300, 200);
    auto* text = new TskSkinTextLabel(form.get());
    text->SetName(L"TextLabel");
    text->SetParent(form.get());
    text->SetLeft(150);
    ApplyFormFile(*form, {{L"TextLabel", L"BiDiMode", L"bdRightToLeft"}});
    text->Lines()->Add(L"short");
    const int right = text->Left() + text->Width();
    text->Lines()->Add(L"a much longer line");
    EXPECT_EQ(text->Left() + text->Width(), right) << "left-justified right to left keeps the right edge";
    EXPECT_LT(text->Left(), 150);
}

// The first item's picture in a level of the form's skinned popup menu.
std::unique_ptr<TBitmap> ItemPicture(TMenuFixture& f, const wchar_t* caption)
{
    f.Menu().Items()->Items(0)->SetCaption(caption);
    f.Menu().Popup(50, 50);
    TskSkinPopupWindow* level = f.Level(0);
    TBitmap whole;
    whole.SetSize(level->Width(), level->Height());
    level->PaintLevel(whole.Canvas()->Handle());
    const TRect rect = level->Item(0)->ItemRect;
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(rect.Right - rect.Left, rect.Bottom - rect.Top);
    ::BitBlt(picture->Canvas()->Handle(), 0, 0, picture->Width(), picture->Height(), whole.Canvas()->Handle(),
             rect.Left, rect.Top, SRCCOPY);
    f.PressKey(VK_ESCAPE);
    return picture;
}

bool SamePicture(TBitmap& a, TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                return false;
    return true;
}

// Read right to left, a caption's closing mark stands before its word, as it would when written
// so from the left; a plain item and a skinned one alike.
TEST(RightToLeftForm, TheFormsSkinnedMenuReadsItsCaptionsRightToLeft)
{
    TMiddleEastLocale locale;
    for (const bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        TMenuFixture f;
        TskSkinData data(nullptr);
        if (skinned) {
            data.LoadFromCompressedFile(BuiltSkin(L"Default"));
            f.Host().SetSkinData(&data);
        }
        f.Form().SetName(L"MenuForm");
        f.Add(L"Alpha!");
        f.Add(L"Beta");
        auto leftToRight = ItemPicture(f, L"Alpha!");
        auto markFirst = ItemPicture(f, L"!Alpha");
        ASSERT_FALSE(SamePicture(*leftToRight, *markFirst));
        ApplyFormFile(f.Form(), {{L"", L"BiDiMode", L"bdRightToLeft"}});
        auto rightToLeft = ItemPicture(f, L"Alpha!");
        EXPECT_TRUE(SamePicture(*rightToLeft, *markFirst));
    }
}

}  // namespace
