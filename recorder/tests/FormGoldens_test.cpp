// The main window, the About box, the options dialog (each page) and the record-setup dialog (each
// record object's panel, the region's with the advanced panel open) as they show on the screen, in
// each skin we carry and in German and French, against recorder/tests/golden/<case>_<form>.png.
#include "recorder/forms/AboutForm.h"
#include "recorder/forms/MainForm.h"
#include "recorder/forms/OptionForm.h"
#include "recorder/forms/RecordApplyForm.h"
#include "recorder/tests/EngineTesting.h"
#include "recorder/tests/WindowGolden.h"

#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinRadioGroup.h"
#include "skins/gallery/GalleryTesting.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/controls/Image.h"

#include <gtest/gtest.h>

namespace {

struct TGoldenCase {
    const wchar_t* Name;
    const wchar_t* Skin;  // "" the built-in one
    const wchar_t* Language;
};

// A window of the test's own, off the screen, that takes the activation and the keyboard while a
// picture is taken, and gives them back when it goes.
class TBystander {
public:
    TBystander()
        : m_window(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, -200, -200, 1, 1,
                                     nullptr, nullptr, nullptr, nullptr))
    {
        ::SetActiveWindow(m_window);
        ::SetFocus(m_window);
    }
    ~TBystander() { ::DestroyWindow(m_window); }
    TBystander(const TBystander&) = delete;
    TBystander& operator=(const TBystander&) = delete;

private:
    HWND m_window;
};

void ExpectLooksAsItsGolden(TForm& form, const String& name)
{
    ParkCursorAwayFromTheForms();
    form.Show();
    Application->ProcessMessages();
    // Whether a shown form takes the activation and the keyboard depends on what the display did
    // before (no window manager decides it): the pictures show the form inactive, without a focus.
    TBystander bystander;
    ASSERT_TRUE(ShownWhole(form.Handle())) << "the form shows whole";
    ExpectWindowLooksAsItsGolden(form.Handle(), name);
}

class FormGoldens : public testing::TestWithParam<TGoldenCase> {};

TEST_P(FormGoldens, AboutBoxAndRecordSetupLookAsTheirGoldenPictures)
{
    const TGoldenCase c = GetParam();
    TEngineFixture f;
    f.engine->ApplySkin(c.Skin);
    f.engine->LoadLanguage(c.Language);
    {
        TfrmAboutForm about(nullptr);
        ExpectLooksAsItsGolden(about, String(c.Name) + L"_about");
    }
    {
        TfrmOptionForm options(nullptr);
        ExpectLooksAsItsGolden(options, String(c.Name) + L"_options");
        // The folder's Browse button and the time stamp's colour buttons.
        options.pcSetting->SetActivePageIndex(1);
        ExpectLooksAsItsGolden(options, String(c.Name) + L"_options_record");
        options.pcSetting->SetActivePageIndex(2);
        ExpectLooksAsItsGolden(options, String(c.Name) + L"_options_timestamp");
    }
    TfrmRecordApplyForm dialog(nullptr);
    ExpectLooksAsItsGolden(dialog, String(c.Name) + L"_recordsetup");
    const auto choose = [&](int recordObject) {
        dialog.rgRecordType->SetItemIndex(recordObject);
        dialog.rgRecordType->OnClick(dialog.rgRecordType);
    };
    choose(1);
    ExpectLooksAsItsGolden(dialog, String(c.Name) + L"_recordsetup_fullscreen");
    choose(2);
    ExpectLooksAsItsGolden(dialog, String(c.Name) + L"_recordsetup_window");
    {
        // The drag icon lies on the panel in the skin's colours: no square of its own around the
        // ring, and the ring stands out from the panel.
        TBitmap shown;
        CaptureWindow(dialog.Handle(), shown);
        RECT window{};
        ::GetWindowRect(dialog.Handle(), &window);
        const POINT icon = dialog.imgDragArea->ClientToScreen({0, 0});
        const auto at = [&](int x, int y) { return shown.Canvas()->Pixels(icon.x - window.left + x, icon.y - window.top + y); };
        const TColor face = at(-3, 2);
        EXPECT_EQ(at(1, 1), face) << "the icon's corner shows the panel";
        const int middle = dialog.imgDragArea->Width() / 2;
        EXPECT_NE(at(middle, middle), face) << "the cross-hair shows on the panel";
    }
    // The region panel, with the advanced panel open.
    choose(3);
    dialog.btnAdv->OnClick(dialog.btnAdv);
    ExpectLooksAsItsGolden(dialog, String(c.Name) + L"_recordsetup_region");
}

TEST_P(FormGoldens, MainWindowLooksAsItsGoldenPicture)
{
    const TGoldenCase c = GetParam();
    TEngineFixture f;
    f.settings->WriteBool(L"AutoCheckUpdate", false);
    f.engine->ApplySkin(c.Skin);
    f.engine->LoadLanguage(c.Language);
    TfrmMainForm form(nullptr);
    ExpectLooksAsItsGolden(form, String(c.Name) + L"_main");
}

INSTANTIATE_TEST_SUITE_P(Looks, FormGoldens,
                         testing::Values(TGoldenCase{L"Office2007", L"", L"English"},
                                         TGoldenCase{L"Default", L"Default", L"English"},
                                         TGoldenCase{L"Ember", L"Ember", L"English"},
                                         TGoldenCase{L"German", L"", L"German"},
                                         TGoldenCase{L"French", L"", L"French"}),
                         [](const testing::TestParamInfo<TGoldenCase>& info) {
                             const String name = info.param.Name;
                             return std::string(name.begin(), name.end());
                         });

}  // namespace
