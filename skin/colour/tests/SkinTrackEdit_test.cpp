// The track edit as a user meets it: typed characters and numbers, the arrow keys and the wheel, the
// edit button's popup track bar that sets the value live, and how the popup opens, fades and closes.
#include "skin/colour/SkinTrackEdit.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/objects/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace skin_controls_test;

namespace {

struct TTrackEditFixture {
    TTrackEditFixture() : form(std::make_unique<TForm>(nullptr))
    {
        form->SetBounds(60, 60, 320, 200);
        edit = new TskSkinTrackEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(20, 20, 120, 20);
        other = new TskSkinEdit(form.get());
        other->SetParent(form.get());
        other->SetTop(80);
        edit->OnChange = [this](TObject*) { ++changes; };
        form->Show();
        Application->ProcessMessages();
        edit->SetFocus();
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            ::PostMessageW(edit->Handle(), WM_CHAR, c, 1);
        testing_support::PumpPending();
    }
    void TypeOver(const std::wstring& text)
    {
        edit->SelectAll();
        Type(text);
    }
    void Key(WORD key)
    {
        ::PostMessageW(edit->Handle(), WM_KEYDOWN, key, 1);
        ::PostMessageW(edit->Handle(), WM_KEYUP, key, 0xC0000001);
        testing_support::PumpPending();
    }
    void Wheel(int notches)
    {
        ::PostMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), 0);
        testing_support::PumpPending();
    }
    void ClickButton()
    {
        RECT window{};
        ::GetWindowRect(edit->Handle(), &window);
        const POINT on{window.right - edit->Height() / 2, window.top + edit->Height() / 2};
        const LRESULT hit = ::SendMessageW(edit->Handle(), WM_NCHITTEST, 0, MAKELPARAM(on.x, on.y));
        ::SendMessageW(edit->Handle(), WM_NCLBUTTONDOWN, hit, MAKELPARAM(on.x, on.y));
        ::SendMessageW(edit->Handle(), WM_NCLBUTTONUP, hit, MAKELPARAM(on.x, on.y));
        testing_support::PumpPending();
    }

    std::unique_ptr<TForm> form;
    TskSkinTrackEdit* edit;
    TskSkinEdit* other;
    int changes = 0;
};

TEST(SkinTrackEdit, TypedNumbersAreClampedAsTheyAreTyped)
{
    struct {
        const char* what;
        int min, max;
        const wchar_t* typed;
        const wchar_t* text;
        int value;
        const wchar_t* textAfterLeaving;
    } cases[] = {
        {"above the top: rewritten at once", 0, 255, L"300", L"255", 255, L"255"},
        {"below a positive bottom: waits for more digits", 10, 20, L"5", L"5", 10, L"10"},
        {"below a negative bottom: rewritten at once", -50, 50, L"-70", L"-50", -50, L"-50"},
        {"letters and Enter are refused", 0, 100, L"4a\r2", L"42", 42, L"42"},
        {"a second minus is refused", -100, 100, L"-1-2", L"-12", -12, L"-12"},
    };
    for (const auto& c : cases) {
        TTrackEditFixture f;
        f.edit->SetMinValue(c.min);
        f.edit->SetMaxValue(c.max);
        f.TypeOver(c.typed);
        EXPECT_EQ(f.edit->Text(), c.text) << c.what;
        EXPECT_EQ(f.edit->Value(), c.value) << c.what;
        f.other->SetFocus();
        EXPECT_EQ(f.edit->Text(), c.textAfterLeaving) << c.what;
    }
}

TEST(SkinTrackEdit, ANumberTooLongForThirtyTwoBitsIsClampedNotAnError)
{
    TTrackEditFixture f;
    f.edit->SetMaxValue(255);
    f.edit->SetText(L"99999999999999");
    EXPECT_EQ(f.edit->Value(), 255);
    EXPECT_EQ(f.edit->Text(), L"255");
    // Without bounds there is no length limit either: the number stands at the 32-bit end.
    f.edit->SetMaxValue(0);
    f.edit->SetText(L"-99999999999999");
    EXPECT_EQ(f.edit->Value(), std::numeric_limits<int>::min());
}

TEST(SkinTrackEdit, FocusLimitsTheLengthToTheLongerBound)
{
    TTrackEditFixture f;
    f.edit->SetMinValue(-100);
    f.edit->SetMaxValue(100);
    f.other->SetFocus();
    f.edit->SetFocus();
    EXPECT_EQ(f.edit->MaxLength(), 4);
}

TEST(SkinTrackEdit, ArrowKeysAndTheWheelStep)
{
    TTrackEditFixture f;
    f.edit->SetValue(10);
    f.Wheel(1);
    EXPECT_EQ(f.edit->Value(), 9) << "forward lowers";
    f.Key(VK_UP);
    f.Key(VK_UP);
    EXPECT_EQ(f.edit->Value(), 11);
    f.edit->SetIncrement(5);
    f.Key(VK_DOWN);
    EXPECT_EQ(f.edit->Value(), 6);
    f.Wheel(-1);
    EXPECT_EQ(f.edit->Value(), 11) << "backward raises";
    EXPECT_EQ(f.edit->Text(), L"11");
    f.edit->SetValue(1000);
    EXPECT_EQ(f.edit->Value(), 100);
    EXPECT_EQ(f.edit->Text(), L"100");
}

TEST(SkinTrackEdit, TheButtonDropsATrackBarThatSetsTheValueLive)
{
    TTrackEditFixture f;
    f.edit->SetMaxValue(200);
    f.edit->SetValue(50);
    f.ClickButton();
    TskSkinPopupTrackBar* popup = f.edit->PopupTrackBar();
    ASSERT_TRUE(f.edit->PopupVisible());
    EXPECT_TRUE(::IsWindowVisible(popup->Handle()));
    EXPECT_EQ(::GetWindowLongW(popup->Handle(), GWL_STYLE) & WS_POPUP, WS_POPUP);
    EXPECT_EQ(::GetForegroundWindow(), f.form->Handle()) << "the popup never takes activation";
    EXPECT_EQ(::GetFocus(), f.edit->Handle());
    RECT editRect{}, popupRect{};
    ::GetWindowRect(f.edit->Handle(), &editRect);
    ::GetWindowRect(popup->Handle(), &popupRect);
    EXPECT_EQ(popupRect.left, editRect.left);
    EXPECT_EQ(popupRect.top, editRect.bottom) << "just below the edit";
    EXPECT_EQ(popupRect.right - popupRect.left, 120) << "the edit's width";
    EXPECT_EQ(popup->Value(), 50);

    // Dragging the thumb to the far end moves the edit at once.
    const int changesBefore = f.changes;
    const TRect thumb = popup->ThumbRect();
    const int x = (thumb.Left + thumb.Right) / 2, y = (thumb.Top + thumb.Bottom) / 2;
    popup->Perform(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    popup->Perform(WM_MOUSEMOVE, MK_LBUTTON, At(x + 500, y));
    popup->Perform(WM_LBUTTONUP, 0, At(x + 500, y));
    EXPECT_EQ(f.edit->Value(), 200);
    EXPECT_EQ(f.edit->Text(), L"200");
    EXPECT_GT(f.changes, changesBefore);

    // The keys step the open track bar, which carries the edit along.
    f.Key(VK_DOWN);
    EXPECT_EQ(popup->Value(), 199);
    EXPECT_EQ(f.edit->Value(), 199);
    // Typing moves the open track bar too.
    f.TypeOver(L"20");
    EXPECT_EQ(popup->Value(), 20);

    f.Type(L"\x1b");
    EXPECT_FALSE(f.edit->PopupVisible()) << "Escape closes it";
    f.ClickButton();
    EXPECT_TRUE(f.edit->PopupVisible());
    f.ClickButton();
    EXPECT_FALSE(f.edit->PopupVisible()) << "a second click closes it";
    f.ClickButton();
    f.other->SetFocus();
    EXPECT_FALSE(f.edit->PopupVisible()) << "leaving the edit closes it";
}

// Unskinned, the edit button still says what it does: a glyph in the button's text colour, centred on
// the button (a pixel lower and to the right while it is held down), grey while the edit is disabled.
TEST(SkinTrackEdit, ThePlainButtonShowsItsGlyph)
{
    TTrackEditFixture f;
    auto glyphBounds = [&](TColor ink) {
        auto frame = NewPicture(f.edit->Width(), f.edit->Height(), clFuchsia);
        ::SendMessageW(f.edit->Handle(), 0xB1C9, reinterpret_cast<WPARAM>(frame->Canvas()->Handle()), 0);
        const RECT button = f.edit->EditButtonRect();
        RECT bounds{button.right, button.bottom, button.left, button.top};
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x)
                if (SameColor(PixelAt(*frame, x, y), ink, 8)) {
                    bounds.left = std::min<LONG>(bounds.left, x), bounds.top = std::min<LONG>(bounds.top, y);
                    bounds.right = std::max<LONG>(bounds.right, x + 1), bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
                }
        return bounds;
    };
    const RECT button = f.edit->EditButtonRect();
    const TColor text = static_cast<TColor>(::GetSysColor(COLOR_BTNTEXT));
    const RECT glyph = glyphBounds(text);
    ASSERT_LT(glyph.left, glyph.right) << "no glyph on the button";
    EXPECT_LE(std::abs((glyph.left + glyph.right) - (button.left + button.right)), 2) << RectText(glyph);
    EXPECT_LE(std::abs((glyph.top + glyph.bottom) - (button.top + button.bottom)), 2) << RectText(glyph);

    f.edit->Perform(WM_NCLBUTTONDOWN, 6, 0);
    f.edit->Perform(WM_NCMOUSEMOVE, 6, 0);
    const RECT pressed = glyphBounds(text);
    EXPECT_EQ(RectText(pressed), RectText(RECT{glyph.left + 1, glyph.top + 1, glyph.right + 1, glyph.bottom + 1}));
    f.edit->Perform(WM_NCLBUTTONUP, 6, 0);
    f.edit->HidePopup();

    f.edit->SetEnabled(false);
    EXPECT_EQ(RectText(glyphBounds(static_cast<TColor>(::GetSysColor(COLOR_GRAYTEXT)))), RectText(glyph))
        << "grey when disabled";
}

TEST(SkinTrackEdit, PopupKeepsInsideTheWorkArea)
{
    TTrackEditFixture f;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    f.form->SetBounds(work.right - 200, work.bottom - 80, 200, 80);
    f.edit->SetBounds(100, 0, 60, 20);
    f.edit->SetTrackBarWidth(150);
    RECT editRect{}, popupRect{};
    ::GetWindowRect(f.edit->Handle(), &editRect);
    f.form->SetTop(f.form->Top() + work.bottom - 5 - editRect.bottom);  // the edit ends 5 pixels above the edge
    f.ClickButton();
    ::GetWindowRect(f.edit->Handle(), &editRect);
    ::GetWindowRect(f.edit->PopupTrackBar()->Handle(), &popupRect);
    EXPECT_EQ(popupRect.right, work.right) << "shifted left to end at the right edge";
    EXPECT_EQ(popupRect.bottom, editRect.top) << "shown above the edit";
}

TEST(SkinTrackEdit, TranslucentPopupFadesInOnItsTimerToTheFullDefault)
{
    TTrackEditFixture f;
    EXPECT_EQ(f.edit->TrackBarAlphaBlendValue(), 255);
    f.edit->SetTrackBarAlphaBlend(true);
    f.edit->SetTrackBarAlphaBlendAnimation(true);
    TskSkinPopupTrackBar* popup = f.edit->PopupTrackBar();
    std::uint32_t now = 1000;
    popup->SetTickSource([&] { return now; });
    popup->SetFadeTimerEnabled(false);
    f.ClickButton();
    EXPECT_TRUE(popup->Fading());
    EXPECT_TRUE(::GetWindowLongW(popup->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    popup->FadeTick(now + 5);
    EXPECT_EQ(popup->FadeAlpha(), 0) << "5 ms is not more than 5 ms";
    int steps = 0;
    while (popup->Fading() && steps < 100) {
        now += 6;
        popup->FadeTick(now);
        ++steps;
    }
    EXPECT_EQ(steps, 15);
    EXPECT_EQ(popup->FadeAlpha(), 255);
    f.Type(L"\x1b");
    EXPECT_FALSE(::GetWindowLongW(popup->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST(SkinTrackEdit, GoesWithItsFormWithoutLeaks)
{
    const int before = ThreadWindowCount();
    {
        TTrackEditFixture f;
        f.ClickButton();
        f.edit->SetTrackBarAlphaBlend(true);
    }
    EXPECT_EQ(ThreadWindowCount(), before);
}

}  // namespace
