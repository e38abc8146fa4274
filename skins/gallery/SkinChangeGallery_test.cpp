// A skin change of a live form that holds one of each skinned control: the form and every control
// linked to the changed skin data take each new skin, a control linked to another skin data keeps
// its own, and a hundred changes back and forth leave no GDI object or window behind. The first and
// the last change are compared with golden/skin_change_<skin>.png.
#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinSpeedButton.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/controls/SkinTabSheet.h"
#include "skin/controls/SkinTextLabel.h"
#include "skin/menus/SkinToolBar.h"
#include "skin/controls/SkinTrackBar.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/pixels/tests/GoldenPicture.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/form/tests/SkinFormTesting.h"
#include "skin/edits/SkinComboBox.h"
#include "skin/edits/SkinEdit.h"
#include "skin/edits/SkinListBox.h"
#include "skin/edits/SkinNumericEdit.h"
#include "skin/edits/SkinPopupListBox.h"
#include "skin/edits/SkinUpDown.h"
#include "skin/text_fields/SkinMemo.h"
#include "skin/text_fields/SkinPasswordEdit.h"
#include "testing/MessagePump.h"
#include "testing/Windows.h"

#include "rtl/Conversions.h"
#include "rtl/StringList.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/WinControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <typeinfo>

namespace {

constexpr COLORREF kBackground = RGB(0xD0, 0xD3, 0xD6);

// The form with one of each skinned control; the last button is linked to a skin data of its own.
struct TControlForm {
    TControlForm() : f(L"Default", 640, 480)
    {
        f.form.Show();
        auto place = [&](auto* control, int x, int y, int w, int h) {
            control->SetParent(&f.form);
            control->SetBounds(x, y, w, h);
            control->SetSkinData(&f.data);
            walked.push_back(control);
            return control;
        };
        place(new TskSkinButton(&f.form), 10, 10, 90, 26)->SetCaption(L"Record");
        place(new TskSkinSpeedButton(&f.form), 110, 10, 90, 26)->SetCaption(L"Upload");
        place(new TskSkinStdLabel(&f.form), 210, 14, 90, 18)->SetCaption(L"Label");
        auto* text = place(new TskSkinTextLabel(&f.form), 300, 10, 100, 36);
        text->Lines()->Add(L"Two");
        text->Lines()->Add(L"lines");
        auto* check = place(new TskSkinCheckRadioBox(&f.form), 10, 50, 120, 22);
        check->SetCaption(L"Check");
        check->SetChecked(true);
        auto* radio = place(new TskSkinCheckRadioBox(&f.form), 140, 50, 120, 22);
        radio->SetRadio(true);
        radio->SetCaption(L"Radio");
        auto* gauge = place(new TskSkinGauge(&f.form), 10, 84, 250, 20);
        gauge->SetValue(60);
        auto* scroll = place(new TskSkinScrollBar(&f.form), 10, 112, 250, 18);
        scroll->SetMax(100);
        scroll->SetPosition(30);
        auto* panel = place(new TskSkinPanel(&f.form), 270, 50, 130, 80);
        panel->SetCaption(L"Panel");
        auto* group = place(new TskSkinGroupBox(&f.form), 10, 140, 180, 100);
        group->SetCaption(L"Group");
        inner = place(new TskSkinButton(&f.form), 20, 30, 80, 24);
        inner->SetParent(group);  // inside a container: the walk goes down
        inner->SetCaption(L"Inner");
        auto* radios = place(new TskSkinRadioGroup(&f.form), 200, 140, 200, 100);
        radios->SetCaption(L"Choice");
        radios->Items()->Add(L"One");
        radios->Items()->Add(L"Two");
        PlaceOthers(place);
        foreignData.LoadFromCompressedFile(BuiltSkin(L"Office2007"));
        foreign = new TskSkinButton(&f.form);
        foreign->SetParent(&f.form);
        foreign->SetBounds(200, 250, 120, 26);
        foreign->SetSkinData(&foreignData);
        foreign->SetCaption(L"Other skin");
    }

    // The controls that are no descendants of the control bases, and the rest of the bases' family.
    template <class Place>
    void PlaceOthers(Place& place)
    {
        auto* pages = place(new TskSkinPageControl(&f.form), 420, 10, 200, 120);
        for (const wchar_t* caption : {L"General", L"Video"}) {
            auto* sheet = new TskSkinTabSheet(&f.form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
        }
        pages->SetActivePageIndex(0);
        // On a tab sheet: the walk goes down through the page control.
        onSheet = place(new TskSkinButton(&f.form), 10, 10, 90, 26);
        onSheet->SetParent(pages->Pages(0));
        onSheet->SetCaption(L"On a sheet");
        place(new TskSkinLinkLabel(&f.form), 420, 140, 90, 18)->SetCaption(L"Link");
        place(new TskSkinBevel(&f.form), 520, 140, 100, 20);
        auto* track = place(new TskSkinTrackBar(&f.form), 420, 166, 200, 24);
        track->SetValue(40);
        auto* memo = place(new TskSkinMemo(&f.form), 420, 196, 200, 70);
        memo->SetText(L"A memo of\r\ntwo lines");
        auto* bar = place(new TskSkinToolBar(&f.form), 10, 250, 180, 32);
        bar->SetAlign(alNone);
        bar->SetBounds(10, 250, 180, 32);
        auto* menuButton = place(new TskSkinMenuSpeedButton(&f.form), 4, 3, 70, 25);
        menuButton->SetParent(bar);
        menuButton->SetCaption(L"View");
        auto* divider = place(new TskSkinBevel(&f.form), 80, 0, 10, 32);
        divider->SetParent(bar);
        divider->SetDividerMode(true);
        place(new TskSkinEdit(&f.form), 10, 292, 120, 22)->SetText(L"Edit");
        place(new TskSkinNumericEdit(&f.form), 140, 292, 80, 22)->SetValue(42);
        place(new TskSkinUpDown(&f.form), 226, 294, 34, 17);
        place(new TskSkinPasswordEdit(&f.form), 270, 292, 120, 22)->SetText(L"secret");
        auto* list = place(new TskSkinListBox(&f.form), 10, 322, 150, 90);
        for (const wchar_t* item : {L"One", L"Two", L"Three"})
            list->Items()->Add(item);
        auto* combo = place(new TskSkinComboBox(&f.form), 170, 322, 150, 22);
        combo->Items()->Add(L"Combo");
        combo->SetItemIndex(0);
        walked.push_back(combo->DropDownList());  // a popup of its own, re-skinned by its combo box
        auto* tree = place(new TskSkinCustomTreeView(&f.form), 330, 322, 140, 90);
        tree->Items()->AddChild(tree->Items()->Add(nullptr, L"Tree"), L"Leaf");
        auto* view = place(new TskSkinCustomListView(&f.form), 480, 322, 140, 90);
        view->SetViewStyle(vsList);
        view->Items()->Add()->SetCaption(L"Item");
        statusBar = place(new TskSkinStatusBar(&f.form), 0, 0, 640, 21);
        statusBar->SetSizeGrip(true);
        statusBar->SetCaption(L"Status");
    }

    // The form as the screen shows it: the skinned frame, then the client with every child window.
    std::unique_ptr<TBitmap> Picture()
    {
        const HWND window = f.form.Handle();
        RECT bounds{};
        ::GetWindowRect(window, &bounds);
        auto picture = std::make_unique<TBitmap>();
        picture->SetPixelFormat(pf24bit);
        picture->SetSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
        const HDC dc = picture->Canvas()->Handle();
        TOwnedBrush background(::CreateSolidBrush(kBackground));
        RECT all{0, 0, picture->Width(), picture->Height()};
        ::FillRect(dc, &all, background.Get());
        ::SendMessageW(window, WM_SKIN_PAINT_TO_DC, reinterpret_cast<WPARAM>(dc), 0);
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        const int saved = ::SaveDC(dc);
        ::SetViewportOrgEx(dc, origin.x - bounds.left, origin.y - bounds.top, nullptr);
        ::SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        ::RestoreDC(dc, saved);
        PrintChildWindows(dc, &f.form, bounds);
        return picture;
    }

    // Each visible child window at its place in the window, then its own children over it. The list
    // box's owner-drawn inner list prints nothing: the list box paints itself and its list instead.
    static void PrintChildWindows(HDC dc, TWinControl* parent, const RECT& bounds)
    {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* child = dynamic_cast<TWinControl*>(parent->Controls(i));
            if (!child || !child->HandleAllocated() || !::IsWindowVisible(child->Handle()))
                continue;
            RECT area{};
            ::GetWindowRect(child->Handle(), &area);
            if (dynamic_cast<TskSkinCustomListBox*>(child)) {
                child->PaintTo(dc, area.left - bounds.left, area.top - bounds.top);
                continue;
            }
            const int saved = ::SaveDC(dc);
            ::SetViewportOrgEx(dc, area.left - bounds.left, area.top - bounds.top, nullptr);
            // The native views erase all the DC lets them, not only their own area.
            ::IntersectClipRect(dc, 0, 0, area.right - area.left, area.bottom - area.top);
            ::SendMessageW(child->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc),
                           PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
            ::RestoreDC(dc, saved);
            PrintChildWindows(dc, child, bounds);
        }
    }

    TSkinnedTestForm f;
    TskSkinData foreignData{nullptr};
    std::vector<TControl*> walked;
    TskSkinButton* inner = nullptr;
    TskSkinButton* onSheet = nullptr;
    TskSkinStatusBar* statusBar = nullptr;
    TskSkinButton* foreign = nullptr;
};

// Pixels off by more than 48 in a channel, in per mille of the picture.
int DifferingPerMille(TBitmap& a, TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return 1000;
    return static_cast<int>(1000 * DifferingShare(a, b, 48));
}

// The entry index a skinned control keeps, -1 for none or a control that keeps none: the first of
// the kinds that keep one which the control is.
template <class Kind, class... Others>
int SkinIndexAs(TControl* control)
{
    if (auto* kind = dynamic_cast<Kind*>(control))
        return kind->SkinIndex();
    if constexpr (sizeof...(Others) > 0)
        return SkinIndexAs<Others...>(control);
    else
        return -1;
}

int SkinIndexOf(TControl* control)
{
    return SkinIndexAs<TskSkinControl, TskGraphicSkinControl, TskLabelSkinLink, TskSkinLink, TskSkinPageControl,
                       TskSkinBevel, TskSkinCustomTreeView, TskSkinCustomListView>(control);
}

// What a skin gives a control that a reader can see: the entry it uses, its font and colours, its
// size (some controls take their height from the skin).
std::string Look(TControl* control)
{
    std::ostringstream look;
    TFont* font = control->Font();
    look << SkinIndexOf(control) << " " << StringToUtf8(font->Name()) << " " << font->Height() << " "
         << font->Color() << " " << control->Color() << " " << control->Width() << "x" << control->Height();
    if (auto* bevel = dynamic_cast<TskSkinBevel*>(control))
        look << " " << bevel->LightColor() << "/" << bevel->DarkColor();
    return look.str();
}

TEST(SkinChangeGallery, AHundredChangesReskinEveryLinkedControlAndLeaveNothingBehind)
{
    TControlForm c;
    const String skins[] = {L"Ember", L"Default"};
    // Linked while Default was loaded: each control's look of a fresh link to Default.
    std::vector<std::string> linkedLooks;
    for (TControl* control : c.walked)
        linkedLooks.push_back(Look(control));
    std::unique_ptr<TBitmap> first[2];
    std::vector<std::string> looks[2];
    for (int which = 0; which < 2; ++which) {
        c.f.Load(skins[which]);  // the first change may make lasting objects (fonts, caches)
        first[which] = c.Picture();
        for (TControl* control : c.walked)
            looks[which].push_back(Look(control));
    }
    for (std::size_t i = 0; i < c.walked.size(); ++i) {
        TControl* control = c.walked[i];
        const char* name = typeid(*control).name();
        EXPECT_NE(SkinIndexOf(control), -1) << name << " is skinned";
        // The bases drop their entry before each load, so a skinned base was re-skinned after it.
        // Of the others, Ember gives each another look than Default (the labels excepted, whose
        // entries the two skins share): one that the walk missed would keep Default's.
        const bool base = dynamic_cast<TskSkinControl*>(control) || dynamic_cast<TskGraphicSkinControl*>(control);
        if (!base && !dynamic_cast<TskLabelSkinLink*>(control)) {
            EXPECT_NE(looks[0][i], linkedLooks[i]) << name << " took Ember";
        }
        EXPECT_EQ(looks[1][i], linkedLooks[i]) << name << " took Default back as a fresh link does";
    }
    testing_support::PumpPending();
    const DWORD gdiBefore = testing_support::LiveGdiObjects();
    const int windowsBefore = testing_support::WindowsOfThisThread();
    const int foreignIndex = c.foreign->SkinIndex();
    const std::string foreignLook = Look(c.foreign);
    ASSERT_NE(foreignIndex, -1);

    std::unique_ptr<TBitmap> last[2];
    for (int change = 0; change < 100; ++change) {
        const int which = change % 2;
        c.f.Load(skins[which]);
        ASSERT_TRUE(c.f.skinForm->Skinned()) << change;
        for (std::size_t i = 0; i < c.walked.size(); ++i)
            ASSERT_EQ(Look(c.walked[i]), looks[which][i]) << change << " " << typeid(*c.walked[i]).name();
        ASSERT_EQ(c.foreign->SkinIndex(), foreignIndex) << "a control of another skin data is left alone";
        ASSERT_EQ(Look(c.foreign), foreignLook);
        // Each change paints the form and its controls as the first change of that skin did.
        auto picture = c.Picture();
        ASSERT_LE(DifferingPerMille(*picture, *first[which]), 20) << change;
        if (change >= 98)
            last[which] = std::move(picture);
    }
    testing_support::PumpPending();
    EXPECT_LE(testing_support::LiveGdiObjects(), gdiBefore + 5) << "a leak grows with every change";
    EXPECT_EQ(testing_support::WindowsOfThisThread(), windowsBefore);

    for (int which = 0; which < 2; ++which) {
        const String name = L"skin_change_" + skins[which];
        ExpectGoldenPicture(*first[which], SourceTreePath(L"skins/gallery/golden/" + name + L".png"),
                            name + L".first.actual.png");
        ExpectGoldenPicture(*last[which], SourceTreePath(L"skins/gallery/golden/" + name + L".png"),
                            name + L".last.actual.png");
    }
}

}  // namespace
