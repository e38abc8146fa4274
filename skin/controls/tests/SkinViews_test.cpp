// The skinned tree and list views: the look an entry gives the native controls, the external skin
// bars mirrored from the native scroll state and scrolling the views, and the list's own header.
// The common controls differ between Wine and Windows in their geometry, so the tests compare the
// views' answers (visible rows, rows per page, item rectangles, header hit tests) with what the
// bars and the header do, never fixed pixels.
#include "rtl/Conversions.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/controls/tests/SkinControlTesting.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/controls/Panel.h"
#include "testing/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace skin_controls_test;

namespace {

// The scroll messages a view receives, in order.
class TScrollLog {
public:
    explicit TScrollLog(TControl* control) : m_control(control), m_saved(control->WindowProc)
    {
        control->WindowProc = TWndMethod([this](TMessage& message) {
            if (message.Msg == WM_VSCROLL || message.Msg == WM_HSCROLL)
                seen.emplace_back(message.Msg, static_cast<unsigned>(message.WParam));
            m_saved(message);
        });
    }
    ~TScrollLog() { m_control->WindowProc = m_saved; }

    std::vector<std::pair<UINT, unsigned>> seen;

private:
    TControl* m_control;
    TWndMethod m_saved;
};

class SkinViews : public ::testing::Test {
protected:
    std::unique_ptr<TForm> form = MakeHostForm(420, 320);

    TskSkinScrollBar* AddBar(TScrollBarKind kind, TWinControl* parent = nullptr)
    {
        auto* bar = new TskSkinScrollBar(form.get());
        bar->SetParent(parent ? parent : form.get());
        bar->SetKind(kind);
        if (kind == sbVertical)
            bar->SetBounds(300, 0, 19, 150);
        else
            bar->SetBounds(0, 260, 200, 19);
        return bar;
    }
    TskSkinCustomTreeView* AddTree(int width = 200, int height = 120)
    {
        auto* tree = new TskSkinCustomTreeView(form.get());
        tree->SetParent(form.get());
        tree->SetBounds(0, 0, width, height);
        return tree;
    }
    // A tree with both its bars linked.
    std::tuple<TskSkinCustomTreeView*, TskSkinScrollBar*, TskSkinScrollBar*> AddTreeWithBars()
    {
        TskSkinCustomTreeView* tree = AddTree();
        TskSkinScrollBar* vbar = AddBar(sbVertical);
        TskSkinScrollBar* hbar = AddBar(sbHorizontal);
        tree->SetVScrollBar(vbar);
        tree->SetHScrollBar(hbar);
        return {tree, vbar, hbar};
    }
    TskSkinCustomListView* AddList(TViewStyle style, int width = 250, int height = 150)
    {
        auto* list = new TskSkinCustomListView(form.get());
        list->SetParent(form.get());
        list->SetBounds(0, 0, width, height);
        list->SetViewStyle(style);
        list->HandleNeeded();
        return list;
    }
    // Forty rows at the top level, then the bars mirrored as the next paint would.
    static void FillWithRows(TskSkinCustomTreeView* tree)
    {
        for (int i = 0; i < 40; ++i)
            tree->Items()->Add(nullptr, L"Take " + std::to_wstring(i + 1));
        tree->UpdateScrollBars();
    }
    static void AddRows(TCustomListView* list, int count)
    {
        if (list->Columns()->Count() == 0) {
            list->Columns()->Add()->SetCaption(L"Name");
            list->Columns()->Add()->SetCaption(L"Size");
        }
        for (int i = 0; i < count; ++i)
            list->Items()->Add()->SetCaption(L"Recording " + std::to_wstring(i + 1));
    }
};

// The list's header as the view paints it, through WM_SKIN_PAINT_HEADER.
std::unique_ptr<TBitmap> HeaderPicture(TskSkinCustomListView* list)
{
    RECT client{};
    ::GetClientRect(list->HeaderHandle(), &client);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(client.right, client.bottom);
    list->Perform(WM_SKIN_PAINT_HEADER, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()));
    return bitmap;
}

int TopRow(TCustomListView* list) { return static_cast<int>(list->Send(LVM_GETTOPINDEX)); }

TEST_F(SkinViews, TreeLookFollowsTheEntryOrTheDefaults)
{
    auto skin = LoadBuiltSkin(L"Ember");
    TskSkinCustomTreeView* tree = AddTree();
    tree->ApplySkin();
    EXPECT_EQ(tree->SkinIndex(), -1);
    EXPECT_EQ(tree->Color(), clWindow);
    EXPECT_EQ(tree->Font()->Name(), L"Arial");
    EXPECT_EQ(tree->Font()->Height(), 14);

    tree->SetSkinData(skin.get());
    ASSERT_NE(tree->SkinIndex(), -1);
    EXPECT_EQ(tree->Font()->Name(), L"Tahoma");
    EXPECT_EQ(tree->Font()->Height(), 13);
    EXPECT_EQ(static_cast<int>(tree->Color()), 2235934);
    // The native control draws in them too.
    EXPECT_EQ(static_cast<int>(tree->Send(TVM_GETBKCOLOR)), 2235934);
    EXPECT_EQ(static_cast<int>(tree->Send(TVM_GETTEXTCOLOR)), 15592941);

    tree->SetUseSkinFont(false);
    tree->ApplySkin();
    EXPECT_EQ(tree->Font()->Name(), L"Arial") << "the default font, the skin's colour";
    EXPECT_EQ(static_cast<int>(tree->Font()->Color()), 15592941);

    // An entry of another description class changes neither font nor colour.
    tree->SetSkinDataName(L"button");
    tree->ApplySkin();
    EXPECT_NE(tree->SkinIndex(), -1);
    EXPECT_EQ(static_cast<int>(tree->Color()), 2235934);

    TFont font;
    font.SetName(L"Courier New");
    tree->SetSkinDataName(L"treeview");
    tree->SetDefaultFont(&font);
    EXPECT_EQ(tree->Font()->Name(), L"Arial") << "a skinned view keeps its font";
    tree->SetSkinData(nullptr);
    tree->ApplySkin();
    EXPECT_EQ(tree->Font()->Name(), L"Courier New");
    EXPECT_EQ(tree->Color(), clWindow);
}

TEST_F(SkinViews, ListLookStartsWithTheDefaultFontAndFollowsTheEntry)
{
    auto skin = LoadBuiltSkin(L"Ember");
    TskSkinCustomListView* list = AddList(vsReport);
    EXPECT_EQ(list->Font()->Name(), L"Arial");
    EXPECT_EQ(list->Font()->Height(), 14);
    list->SetSkinData(skin.get());
    EXPECT_EQ(static_cast<int>(list->Color()), 2235934);
    EXPECT_EQ(static_cast<int>(list->Send(LVM_GETBKCOLOR)), 2235934);
    EXPECT_EQ(static_cast<int>(list->Send(LVM_GETTEXTCOLOR)), 15592941);
}

// The contrast of the text in the rectangle against its background: the rectangle's commonest
// colour against the colour most unlike it (1 for no text).
double TextContrast(TBitmap& picture, const RECT& r)
{
    std::map<int, int> counts;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            ++counts[static_cast<int>(PixelAt(picture, x, y))];
    if (counts.empty())
        return 1.0;
    const auto background = std::max_element(counts.begin(), counts.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
    double best = 1.0;
    for (const auto& entry : counts)
        best = std::max(best, ContrastRatio(static_cast<TColor>(background->first), static_cast<TColor>(entry.first)));
    return best;
}

// A dark skin's light text stays readable on the selected node, whether the view has the focus or
// not (the native control puts an inactive selection on the button face in the view's text colour).
TEST_F(SkinViews, TheSelectedNodeStaysReadableInADarkSkin)
{
    auto skin = LoadBuiltSkin(L"Ember");
    TskSkinCustomTreeView* tree = AddTree();
    tree->SetHideSelection(false);
    tree->SetSkinData(skin.get());
    TTreeNode* chosen = nullptr;
    for (const wchar_t* caption : {L"Recordings", L"Uploads", L"Exports"}) {
        TTreeNode* node = tree->Items()->Add(nullptr, caption);
        if (!chosen)
            chosen = node;
    }
    chosen->SetSelected(true);
    auto other = new TskSkinCustomTreeView(form.get());
    other->SetParent(form.get());
    other->SetBounds(210, 0, 50, 50);

    for (TWinControl* focused : {static_cast<TWinControl*>(other), static_cast<TWinControl*>(tree)}) {
        ::SetFocus(focused->Handle());
        ASSERT_EQ(::GetFocus(), focused->Handle());
        RECT text{};
        *reinterpret_cast<HTREEITEM*>(&text) = chosen->ItemId();
        ASSERT_TRUE(tree->Send(TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&text)));
        auto picture = PrintWindowPicture(tree);
        EXPECT_GE(TextContrast(*picture, text), 3.0) << (focused == tree ? "focused" : "not focused");
        RECT plain = text;
        ::OffsetRect(&plain, 0, text.bottom - text.top);
        EXPECT_GE(TextContrast(*picture, plain), 3.0) << "an unselected node";
    }
}

TEST_F(SkinViews, ViewsAnswerTheSkinPaintQueryAndHaveNoFrame)
{
    TskSkinCustomTreeView* tree = AddTree();
    TskSkinCustomListView* list = AddList(vsReport);
    for (TWinControl* view : {static_cast<TWinControl*>(tree), static_cast<TWinControl*>(list)}) {
        EXPECT_EQ(::SendMessageW(view->Handle(), WM_SKIN_PAINT_TO_DC, 0, 0), 12851);
        RECT client{}, window{};
        ::GetClientRect(view->Handle(), &client);
        ::GetWindowRect(view->Handle(), &window);
        EXPECT_EQ(client.right, window.right - window.left) << "no border, no native bar";
        EXPECT_EQ(client.bottom, window.bottom - window.top);
    }
}

TEST_F(SkinViews, TreeBarShowsOnlyWhileRowsOutnumberTheView)
{
    auto [tree, vbar, hbar] = AddTreeWithBars();
    EXPECT_FALSE(vbar->Visible()) << "hidden until needed";
    TTreeNode* root = tree->Items()->Add(nullptr, L"Recordings");
    for (int i = 0; i < 30; ++i)
        tree->Items()->AddChild(root, L"Take " + std::to_wstring(i + 1));
    tree->UpdateScrollBars();
    EXPECT_FALSE(vbar->Visible()) << "one row fits";
    EXPECT_FALSE(hbar->Both());

    root->Expand(false);
    tree->UpdateScrollBars();
    const int visibleCount = static_cast<int>(tree->Send(TVM_GETVISIBLECOUNT));
    int min = 0, max = 0;
    ::GetScrollRange(tree->Handle(), SB_VERT, &min, &max);
    ASSERT_TRUE(vbar->Visible());
    EXPECT_EQ(vbar->PageSize(), visibleCount);
    EXPECT_EQ(vbar->Max(), max);
    EXPECT_GE(max, visibleCount);
    EXPECT_TRUE(hbar->Both()) << "the corner square beside the vertical bar";

    // Wine keeps the range of a native bar the control hid: the view reads it as empty.
    root->Collapse(false);
    tree->UpdateScrollBars();
    EXPECT_FALSE(vbar->Visible());
    EXPECT_FALSE(hbar->Both());
}

TEST_F(SkinViews, AnAlignedTreeMakesRoomForItsBarOnce)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 220, 150);
    TskSkinScrollBar* vbar = AddBar(sbVertical, panel);
    vbar->SetAlign(alRight);
    auto* tree = new TskSkinCustomTreeView(form.get());
    tree->SetParent(panel);
    tree->SetAlign(alClient);
    tree->SetVScrollBar(vbar);
    const int fullWidth = tree->Width();
    FillWithRows(tree);
    ASSERT_TRUE(vbar->Visible());
    EXPECT_EQ(tree->Width(), fullWidth - vbar->Width());
    tree->Items()->Clear();
    tree->UpdateScrollBars();
    EXPECT_FALSE(vbar->Visible());
    EXPECT_EQ(tree->Width(), fullWidth);
}

TEST_F(SkinViews, MovingTheTreeBarsScrollsTheView)
{
    auto [tree, vbar, hbar] = AddTreeWithBars();
    FillWithRows(tree);
    ASSERT_TRUE(vbar->Visible());
    TScrollLog log(tree);
    vbar->SetPosition(5);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].first, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(LOWORD(log.seen[0].second), SB_THUMBPOSITION);
    EXPECT_EQ(HIWORD(log.seen[0].second), 5);
    EXPECT_EQ(tree->TopItem(), tree->Items()->Item(5));

    // The message holds 16 bits of the position.
    vbar->SetMax(100000);
    vbar->SetPosition(70000);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(HIWORD(log.seen[1].second), 70000 & 0xFFFF);

    hbar->SetMax(500);
    hbar->SetPosition(7);
    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(log.seen[2].first, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(log.seen[2].second, static_cast<unsigned>(MAKEWPARAM(SB_THUMBPOSITION, 7)));
}

TEST_F(SkinViews, BarsFollowTheViewAndLetGoOfFreedBars)
{
    TskSkinCustomTreeView* tree = AddTree();
    TskSkinScrollBar* vbar = AddBar(sbVertical);
    tree->SetVScrollBar(vbar);
    FillWithRows(tree);
    ASSERT_TRUE(vbar->Visible());
    tree->SetVisible(false);
    EXPECT_FALSE(vbar->Visible());
    tree->SetVisible(true);
    EXPECT_TRUE(vbar->Visible());
    delete vbar;
    EXPECT_EQ(tree->VScrollBar(), nullptr);
    tree->UpdateScrollBars();  // nothing left to reach
}

TEST_F(SkinViews, ReportListMirrorsRowsAndScrollsByRows)
{
    TskSkinCustomListView* list = AddList(vsReport);
    TskSkinScrollBar* vbar = AddBar(sbVertical);
    TskSkinScrollBar* hbar = AddBar(sbHorizontal);
    list->SetVScrollBar(vbar);
    list->SetHScrollBar(hbar);
    AddRows(list, 5);
    list->UpdateScrollBars();
    EXPECT_FALSE(vbar->Visible()) << "five rows fit";
    AddRows(list, 45);
    list->UpdateScrollBars();
    const int perPage = static_cast<int>(list->Send(LVM_GETCOUNTPERPAGE));
    ASSERT_TRUE(vbar->Visible());
    EXPECT_EQ(vbar->PageSize(), perPage);
    EXPECT_EQ(vbar->LargeChange(), perPage);
    EXPECT_EQ(vbar->SmallChange(), 1);
    EXPECT_FALSE(hbar->Visible()) << "two narrow columns fit across";

    vbar->SetPosition(10);
    EXPECT_EQ(TopRow(list), 10);
    vbar->SetPosition(4);
    EXPECT_EQ(TopRow(list), 4);
    // The native control's own scroll shows on the bar.
    list->Items()->Item(40)->MakeVisible(false);
    list->UpdateScrollBars();
    EXPECT_EQ(vbar->Position(), TopRow(list));
}

TEST_F(SkinViews, IconStylesStepByHalfAnItem)
{
    TskSkinCustomListView* list = AddList(vsIcon, 200, 120);
    TskSkinScrollBar* vbar = AddBar(sbVertical);
    list->SetVScrollBar(vbar);
    AddRows(list, 40);
    list->UpdateScrollBars();
    ASSERT_TRUE(vbar->Visible());
    const RECT first = list->Items()->Item(0)->DisplayRect();
    const int itemHeight = first.bottom - first.top;
    EXPECT_EQ(vbar->SmallChange(), std::max(itemHeight / 2, 1));
    EXPECT_EQ(vbar->LargeChange(), vbar->SmallChange());
    EXPECT_EQ(vbar->PageSize(), list->Height());
}

TEST_F(SkinViews, ListStyleHidesTheVerticalBarAndScrollsByColumns)
{
    TskSkinCustomListView* list = AddList(vsList, 220, 100);
    TskSkinScrollBar* vbar = AddBar(sbVertical);
    TskSkinScrollBar* hbar = AddBar(sbHorizontal);
    list->SetVScrollBar(vbar);
    list->SetHScrollBar(hbar);
    vbar->SetVisible(true);
    AddRows(list, 60);
    list->UpdateScrollBars();
    EXPECT_FALSE(vbar->Visible());
    ASSERT_TRUE(hbar->Visible());
    EXPECT_FALSE(hbar->Both());
    TScrollLog log(list);
    hbar->SetPosition(2);
    hbar->SetPosition(1);
    const std::vector<std::pair<UINT, unsigned>> want{
        {WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_LINELEFT}};
    EXPECT_EQ(log.seen, want);
}

TEST_F(SkinViews, HeaderIsTheViewsOnlyWithColumnHeaders)
{
    TskSkinCustomListView* list = AddList(vsReport);
    AddRows(list, 3);
    const HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    wchar_t className[40] = {};
    ::GetClassNameW(header, className, 40);
    EXPECT_EQ(std::wstring(className), L"SysHeader32");

    auto* plain = new TListView(form.get());
    plain->SetParent(form.get());
    plain->SetBorderStyle(bsNone);
    plain->SetBounds(0, 160, list->Width(), list->Height());
    plain->SetViewStyle(vsReport);
    AddRows(plain, 3);
    const HWND plainHeader = ::FindWindowExW(plain->Handle(), nullptr, L"SysHeader32", nullptr);
    ASSERT_NE(plainHeader, nullptr);
    RECT ours{}, theirs{};
    ::GetWindowRect(header, &ours);
    ::GetWindowRect(plainHeader, &theirs);
    EXPECT_EQ(ours.right - ours.left, theirs.right - theirs.left + 25) << "25 pixels wider than asked";

    auto* bare = new TskSkinCustomListView(form.get());
    bare->SetParent(form.get());
    bare->SetShowColumnHeaders(false);
    bare->SetViewStyle(vsReport);
    bare->SetBounds(260, 0, 150, 100);
    AddRows(bare, 3);
    EXPECT_EQ(bare->HeaderHandle(), nullptr) << "a header made while ShowColumnHeaders is off keeps its own look";
}

// Presses and the plain look, read through WM_SKIN_PAINT_HEADER.
TEST_F(SkinViews, PressedSectionShowsAndADividerPressDoesNot)
{
    TskSkinCustomListView* list = AddList(vsReport);
    AddRows(list, 3);
    list->Columns()->Items(0)->SetWidth(90);
    list->Columns()->Items(1)->SetWidth(90);
    const HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    const TRect second = list->GetHeaderSectionRect(1);
    ASSERT_FALSE(IsNullRect(second));
    auto picture = [&] {
        auto bitmap = HeaderPicture(list);
        return std::make_pair(PixelAt(*bitmap, second.Left + 2, second.Bottom - 2), PixelAt(*bitmap, second.Left, 1));
    };
    EXPECT_TRUE(SameColor(picture().first, ColorToRGB(clBtnFace)));
    EXPECT_TRUE(SameColor(picture().second, ColorToRGB(clBtnShadow))) << "a 1-pixel frame";

    const int midY = (second.Top + second.Bottom) / 2;
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.Left + 30, midY));
    EXPECT_EQ(list->PressedSection(), 1);
    EXPECT_TRUE(list->HeaderPressed());
    EXPECT_TRUE(SameColor(picture().first, static_cast<TColor>(0x00B59385)));
    EXPECT_TRUE(SameColor(picture().second, static_cast<TColor>(0x00800000)));
    ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(second.Left + 30, midY));
    EXPECT_EQ(list->PressedSection(), -1);
    EXPECT_FALSE(list->HeaderPressed());
    EXPECT_TRUE(SameColor(picture().first, ColorToRGB(clBtnFace)));

    // On the divider between the two sections, as the header itself tells it.
    HDHITTESTINFO hit{};
    hit.pt = {second.Left, midY};
    ::SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    ASSERT_TRUE(hit.flags & HHT_ONDIVIDER);
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.Left, midY));
    EXPECT_TRUE(list->DividerPressed());
    EXPECT_FALSE(list->HeaderPressed());
    EXPECT_TRUE(SameColor(picture().first, ColorToRGB(clBtnFace)));
    ::ValidateRect(header, nullptr);
    ::SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(second.Left + 1, midY));
    EXPECT_TRUE(::GetUpdateRect(header, nullptr, FALSE)) << "a divider drag repaints at every move";
    ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(second.Left + 1, midY));
}

// Dragged by the user, a column of a full-drag list moves: the columns then stand in display order,
// each still the window's item it was, and the header paints them in that order, as a list made
// in that order paints its own.
TEST_F(SkinViews, AColumnDraggedToTheFrontPaintsTheHeaderInDisplayOrder)
{
    TskSkinCustomListView* list = AddList(vsReport);
    list->SetFullDrag(true);
    list->Columns()->Add()->SetCaption(L"Name");
    list->Columns()->Add()->SetCaption(L"Size");
    list->Columns()->Items(0)->SetWidth(90);
    list->Columns()->Items(1)->SetWidth(60);
    int dragged = 0;
    list->OnColumnDragged = [&](TObject*) { ++dragged; };
    const HWND header = list->HeaderHandle();
    ASSERT_NE(header, nullptr);
    const TRect size = list->GetHeaderSectionRect(1);
    const int midY = (size.Top + size.Bottom) / 2;
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(size.Left + 30, midY));
    for (int x = size.Left + 30; x >= 5; x -= 5)
        ::SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, midY));
    ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(5, midY));
    ASSERT_TRUE(testing_support::PumpUntil([&] { return dragged == 1; })) << "the drop is told once the header took it";

    EXPECT_EQ(list->ColumnOrder(), (std::vector<int>{1, 0}));
    ASSERT_EQ(list->Columns()->Items(0)->Caption(), L"Size");
    EXPECT_EQ(list->Columns()->Items(0)->WindowIndex(), 1);
    EXPECT_EQ(list->Columns()->Items(0)->Width(), 60) << "the column still reads its own item";
    EXPECT_EQ(list->Columns()->Items(1)->Caption(), L"Name");

    TskSkinCustomListView* reference = AddList(vsReport);
    reference->SetTop(160);
    reference->Columns()->Add()->SetCaption(L"Size");
    reference->Columns()->Add()->SetCaption(L"Name");
    reference->Columns()->Items(0)->SetWidth(60);
    reference->Columns()->Items(1)->SetWidth(90);
    auto dragPicture = HeaderPicture(list);
    auto madePicture = HeaderPicture(reference);
    ASSERT_EQ(dragPicture->Width(), madePicture->Width());
    int differing = 0;
    for (int y = 0; y < dragPicture->Height(); ++y)
        for (int x = 0; x < dragPicture->Width(); ++x)
            if (PixelAt(*dragPicture, x, y) != PixelAt(*madePicture, x, y))
                ++differing;
    EXPECT_EQ(differing, 0);

    // A caption set afterwards reaches the column's own item.
    list->Columns()->Items(0)->SetCaption(L"Length");
    wchar_t text[32] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 32;
    ::SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text), L"Length");
}

// The sections from a button entry: its normal picture, and when pressed its down picture, else its
// active one, else the normal one again.
TEST_F(SkinViews, SkinnedHeaderSectionsTakeTheEntrysPictures)
{
    auto skin = LoadTestSkin();
    struct {
        const char* entry;
        TColor normal, pressed;
    } cases[] = {
        {"button", kButtonFaces[0], kButtonFaces[2]},
        {"effectbutton", kButtonFaces[0], kButtonFaces[1]},
        {"glowbutton", kButtonFaces[0], kButtonFaces[0]},
    };
    for (const auto& c : cases) {
        TskSkinCustomListView* list = AddList(vsReport);
        AddRows(list, 3);
        list->Columns()->Items(1)->SetWidth(90);
        list->SetHeaderSkinDataName(Utf8ToString(c.entry));
        list->SetSkinData(skin.get());
        const HWND header = list->HeaderHandle();
        ASSERT_NE(header, nullptr);
        const TRect second = list->GetHeaderSectionRect(1);
        const int x = second.Right - 7, y = (second.Top + second.Bottom) / 2;  // the face, right of the caption
        auto face = [&] { return PixelAt(*HeaderPicture(list), x, y); };
        EXPECT_TRUE(SameColor(face(), c.normal, 4)) << c.entry;
        EXPECT_NE(list->HeaderSkinIndex(), -1) << c.entry;
        ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.Left + 30, y));
        EXPECT_TRUE(SameColor(face(), c.pressed, 4)) << c.entry;
        ::SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(second.Left + 30, y));
        delete list;
    }
}

TEST_F(SkinViews, ANewWindowGetsItsHeaderSubclassedAgain)
{
    TskSkinCustomListView* list = AddList(vsReport);
    AddRows(list, 3);
    ASSERT_NE(list->HeaderHandle(), nullptr);
    list->SetViewStyle(vsList);
    list->SetViewStyle(vsReport);
    list->HandleNeeded();
    ASSERT_NE(list->HeaderHandle(), nullptr);
    EXPECT_TRUE(::IsWindow(list->HeaderHandle()));
    EXPECT_EQ(::GetParent(list->HeaderHandle()), list->Handle());
    ::UpdateWindow(list->Handle());
}

}  // namespace
