// The skinned memo under a real multi-line edit: typing and pasting, the read-only switch against
// every editing path, the external scroll bars mirrored from the edit and scrolling it (also beyond
// 16 bits of lines), the context menu's captions from the memo's own skin, and painting at sizes and
// with skins that leave nothing to paint into.
#include "skin/text_fields/SkinMemo.h"

#include "skin/controls/SkinScrollBar.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "skin/menus/SkinMenu.h"
#include "skin/menus/SkinPopupMenu.h"
#include "skin/edits/tests/ClipboardTesting.h"
#include "testing/MessagePump.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/MenuItem.h"

#include "testing/Keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct TMemoFixture {
    explicit TMemoFixture(bool skinned = true) : form(std::make_unique<TForm>(nullptr))
    {
        form->SetBounds(60, 60, 400, 300);
        if (skinned) {
            skin = std::make_unique<TskSkinData>(nullptr);
            skin->LoadFromCompressedFile(BuiltSkin(L"Default"));
        }
        memo = new TskSkinMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(10, 10, 308, 89);
        bar = new TskSkinScrollBar(form.get());
        bar->SetParent(form.get());
        bar->SetKind(sbVertical);
        bar->SetBounds(320, 10, 16, 89);
        if (skin)
            memo->SetSkinData(skin.get());
        form->Show();
        Application->ProcessMessages();
    }
    void Post(UINT msg, WPARAM wparam)
    {
        ::PostMessageW(memo->Handle(), msg, wparam, 1);
        testing_support::PumpPending();
    }
    void SetClipboard(const std::wstring& text) { ASSERT_TRUE(clipboard_test::SetClipboardText(form->Handle(), text)); }

    std::unique_ptr<TskSkinData> skin;
    std::unique_ptr<TForm> form;
    TskSkinMemo* memo;
    TskSkinScrollBar* bar;
};

TEST(SkinMemo, TypedLinesAndPastedTextJoinWithLineBreaks)
{
    TMemoFixture f;
    f.memo->SetFocus();
    for (wchar_t c : std::wstring(L"ab\rcd"))
        f.Post(WM_CHAR, c);
    EXPECT_EQ(f.memo->Text(), L"ab\r\ncd");
    EXPECT_EQ(f.memo->Lines()->Count(), 2);
    f.SetClipboard(L"\r\n\u4e2d");
    ::SendMessageW(f.memo->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(f.memo->Text(), L"ab\r\ncd\r\n\u4e2d");
}

TEST(SkinMemo, ReadOnlyDropsEveryEditingPathButLetsCtrlCCopy)
{
    TMemoFixture f;
    f.memo->SetText(L"keep");
    f.memo->SetReadOnly(true);
    f.SetClipboard(L"other");
    f.memo->SelectAll();
    static const wchar_t replacement[] = L"X";
    const struct {
        const char* name;
        UINT msg;
        WPARAM wparam;
        LPARAM lparam;
    } attempts[] = {
        {"typing", WM_CHAR, L'z', 1},
        {"Delete", WM_KEYDOWN, VK_DELETE, 1},
        {"cut", WM_CUT, 0, 0},
        {"paste", WM_PASTE, 0, 0},
        {"clear", WM_CLEAR, 0, 0},
        {"undo", WM_UNDO, 0, 0},
        {"replace selection", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement)},
        {"IME character", WM_IME_CHAR, L'q', 1},
    };
    for (const auto& a : attempts) {
        ::SendMessageW(f.memo->Handle(), a.msg, a.wparam, a.lparam);
        EXPECT_EQ(f.memo->Text(), L"keep") << a.name;
    }
    f.memo->SelectAll();
    ::SendMessageW(f.memo->Handle(), WM_CHAR, 3, 1);  // Ctrl+C reaches the edit
    EXPECT_EQ(clipboard_test::ClipboardText(f.form->Handle()), L"keep");
}

TEST(SkinMemo, ReadOnlyRefusesTheShiftInsertPaste)
{
    TMemoFixture f;
    f.memo->SetText(L"keep");
    f.memo->SetReadOnly(true);
    f.form->Show();
    ASSERT_TRUE(testing_support::FocusForKeys(f.form->Handle(), f.memo->Handle()));
    f.SetClipboard(L"other");
    f.memo->SelectAll();
    testing_support::StrikeKey({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(f.memo->Text(), L"keep");
}

String ManyLines(int count)
{
    String text;
    for (int i = 0; i < count; ++i)
        text += L"line\r\n";
    return text;
}

TEST(SkinMemo, TheScrollBarMirrorsTheEditAndScrollsIt)
{
    TMemoFixture f;
    f.memo->SetVScrollBar(f.bar);
    EXPECT_FALSE(f.bar->Enabled()) << "an empty memo has nothing to scroll";
    f.memo->SetText(ManyLines(40));
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(f.memo->Handle(), SB_VERT, &info));
    EXPECT_TRUE(f.bar->Enabled());
    EXPECT_EQ(f.bar->Max(), info.nMax);
    EXPECT_EQ(f.bar->PageSize(), static_cast<int>(info.nPage));
    f.bar->SetPosition(20);
    EXPECT_EQ(::SendMessageW(f.memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 20);
    ::SendMessageW(f.memo->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(::SendMessageW(f.memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 19) << "one line per wheel message";
    EXPECT_EQ(f.bar->Position(), 19);
    ::RECT client{};
    ::GetClientRect(f.memo->Handle(), &client);
    EXPECT_EQ(client.right, f.memo->Width()) << "no room for the native bars";
}

TEST(SkinMemo, AnUnlinkedOrOutlivingBarNoLongerCallsTheMemo)
{
    TMemoFixture f;
    f.memo->SetText(ManyLines(40));
    f.memo->SetVScrollBar(f.bar);
    f.memo->SetVScrollBar(nullptr);
    EXPECT_FALSE(f.bar->OnChange) << "unlinked";
    f.bar->SetPosition(10);
    EXPECT_EQ(::SendMessageW(f.memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);

    f.memo->SetHScrollBar(f.bar);
    auto* other = new TskSkinScrollBar(f.form.get());
    f.memo->SetHScrollBar(other);
    EXPECT_FALSE(f.bar->OnChange) << "replaced";
    EXPECT_TRUE(other->OnChange);

    f.memo->SetVScrollBar(f.bar);
    delete f.memo;
    EXPECT_FALSE(f.bar->OnChange) << "memo freed";
    EXPECT_FALSE(other->OnChange);
    f.bar->SetPosition(5);
}

TEST(SkinMemo, PositionsBeyondSixteenBitsReachTheEdit)
{
    TMemoFixture f;
    f.memo->SetVScrollBar(f.bar);
    f.memo->SetText(ManyLines(70000));
    ASSERT_GT(f.bar->Max(), 0xFFFF);
    f.bar->SetPosition(66000);
    EXPECT_EQ(::SendMessageW(f.memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 66000);
}

TEST(SkinMemo, ContextMenuCaptionsComeFromTheMemosOwnSkin)
{
    TMemoFixture f;
    f.memo->SetText(L"abc");
    f.memo->SelectAll();
    ::SendMessageW(f.memo->Handle(), WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    TskSkinPopupMenu* menu = f.memo->EditContextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items()->Count(), 8);
    EXPECT_FALSE(menu->Items()->Items(7)->Enabled()) << "all text selected";
    EXPECT_TRUE(menu->Items()->Items(3)->Enabled()) << "copy";
    ::SendMessageW(f.memo->Handle(), WM_SKINMENU_COMMAND, 0, 0);
    EXPECT_EQ(f.memo->EditContextMenu(), nullptr);
}

TEST(SkinMemo, NothingToPaintIntoPaintsNothing)
{
    TMemoFixture f;
    auto* entry = dynamic_cast<TskDataSkinMemoControl*>(f.skin->ControlList()[f.skin->GetControlIndex(L"memo")].get());
    ASSERT_NE(entry, nullptr) << "the skin carries a memo entry";
    entry->clientrect = TRect{};  // a client part with nothing to repeat
    f.memo->ApplySkin();
    f.memo->Repaint();
    f.memo->SetBounds(10, 10, 0, 0);
    f.memo->Repaint();
    testing_support::PumpPending();
    SUCCEED() << "no division by an empty rectangle";
}

TEST(SkinMemo, SkinnedTextRectangleLiesInsideTheFrame)
{
    TMemoFixture f;
    ASSERT_TRUE(f.memo->Skinned());
    const TskMemoSkin& s = f.memo->MemoSkin();
    const RECT& r = f.memo->MemoTextRect();
    EXPECT_EQ(r.left, s.ClientRect.Left + 1);
    EXPECT_EQ(r.top, s.ClientRect.Top + 1);
    EXPECT_EQ(r.right, f.memo->Width() - (RectWidth(s.SkinRect) - s.ClientRect.Right + 3));
    RECT formatting{};
    ::SendMessageW(f.memo->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatting));
    // The edit keeps its font's margins inside the rectangle it was given.
    EXPECT_GE(formatting.left, r.left);
    EXPECT_LE(formatting.right, r.right);
    EXPECT_EQ(formatting.top, r.top);
    EXPECT_EQ(f.memo->Font()->Name(), s.FontName);
}

// How many pixels of the memo's client area the display shows within 40 of a colour in each channel.
int PixelsNear(TskSkinMemo* memo, COLORREF colour)
{
    ::RedrawWindow(memo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    testing_support::ShowPaintedOnDisplay();
    RECT client{};
    ::GetClientRect(memo->Handle(), &client);
    POINT origin{0, 0};
    ::ClientToScreen(memo->Handle(), &origin);
    TBitmap shown;
    shown.SetPixelFormat(pf24bit);
    shown.SetSize(client.right, client.bottom);
    const HDC screen = ::GetDC(nullptr);
    ::BitBlt(shown.Canvas()->Handle(), 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    int count = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        const auto* row = static_cast<const std::uint8_t*>(shown.ScanLine(y));
        for (int x = 0; x < shown.Width(); ++x) {
            const std::uint8_t* bgr = row + 3 * x;
            if (std::abs(bgr[2] - GetRValue(colour)) <= 40 && std::abs(bgr[1] - GetGValue(colour)) <= 40 &&
                std::abs(bgr[0] - GetBValue(colour)) <= 40)
                ++count;
        }
    }
    return count;
}

TEST(SkinMemo, ADisabledMemoDrawsItsLinesInTheEditsDisabledColour)
{
    TMemoFixture f;
    f.memo->SetText(L"WWWW WWWW\r\nWWWW WWWW\r\nWWWW WWWW");
    auto* edit = dynamic_cast<TskDataSkinEditControl*>(f.skin->ControlList()[f.skin->GetControlIndex(L"edit")].get());
    ASSERT_NE(edit, nullptr);
    const COLORREF disabled = static_cast<COLORREF>(edit->disabledfontcolor);
    const COLORREF normal = static_cast<COLORREF>(f.memo->MemoSkin().FontColor);
    EXPECT_GT(PixelsNear(f.memo, normal), 20) << "enabled: the skin's font colour";
    f.memo->SetEnabled(false);
    EXPECT_GT(PixelsNear(f.memo, disabled), 20);
    EXPECT_LT(PixelsNear(f.memo, normal), 5) << "no text in the enabled colour";
}

}  // namespace
