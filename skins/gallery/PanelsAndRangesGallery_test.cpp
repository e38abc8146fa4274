// The gallery of the panels, boxes and ranges: for each skin we ship, and without a skin, one
// picture of a panel and a group box with their checked captions, a paint panel, a radio group, check and
// radio boxes in their states, a gauge, both scroll bars, and a tree view and a report list view with
// their external skin bars and the list's own column header.
#include "skin/pixels/tests/GoldenPicture.h"

#include "rtl/Conversions.h"
#include "rtl/StringList.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinTreeView.h"
#include "skin/form/SkinData.h"
#include "skin/files/tests/SkinFileTesting.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/forms/Form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 340;

void ExpectLooksLikeGolden(TBitmap& actual, const String& name)
{
    const char* root = std::getenv("CV_SOURCE_DIR");
    const auto golden =
        std::filesystem::path(Utf8ToString(root ? root : ".")) / "skins" / "gallery" / "golden" / (name + L".png");
    ExpectGoldenPicture(actual, golden, name + L".actual.png");
}

// The surface the controls sit on: the skin's button face, or clBtnFace without a skin.
class TGalleryHost : public TskSkinCustomControl {
public:
    TGalleryHost(TComponent* owner, TskSkinData* skin) : TskSkinCustomControl(owner), m_skin(skin)
    {
        SetControlStyle(ControlStyle() | csAcceptsControls);
    }
    void DrawPlainImage(TBitmap* bitmap) override
    {
        bitmap->Canvas()->Brush()->SetColor(m_skin ? static_cast<TColor>(m_skin->SkinColors().cbtnface) : clBtnFace);
        bitmap->Canvas()->FillRect({0, 0, Width(), Height()});
    }

private:
    TskSkinData* m_skin;
};

class PanelsAndRangesGallery : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override
    {
        name = GetParam();
        if (name != L"Plain") {
            data.LoadFromCompressedFile(BuiltSkin(name));
            skin = &data;
        }
        form.SetBounds(20, 20, kWidth + 40, kHeight + 60);
        form.SetClientWidth(kWidth);
        form.SetClientHeight(kHeight);
        host = new TGalleryHost(&form, skin);
        host->SetParent(&form);
        host->SetBounds(0, 0, kWidth, kHeight);
        form.Show();
    }

    template <typename T>
    T* Add(TWinControl* parent, int left, int top, int width, int height)
    {
        auto* control = new T(&form);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }

    void AddPanels()
    {
        auto* panel = Add<TskSkinPanel>(host, 8, 8, 150, 90);
        panel->SetCaptionMode(true);
        panel->SetCheckedMode(true);
        panel->SetChecked(true);
        panel->SetCaption(L"Panel");
        panel->SetSkinData(skin);
        auto* group = Add<TskSkinGroupBox>(host, 166, 8, 150, 90);
        group->SetCaption(L"Group box");
        group->SetCaptionMode(true);
        group->SetCheckedMode(true);
        group->SetChecked(true);
        group->SetSkinData(skin);
        auto* paint = Add<TskSkinPaintPanel>(host, 324, 8, 100, 90);
        paint->SetSkinData(skin);
        auto* radios = Add<TskSkinRadioGroup>(host, 432, 8, 200, 90);
        radios->SetCaption(L"Radio group");
        radios->Items()->Add(L"MPEG-4");
        radios->Items()->Add(L"FLV");
        radios->Items()->Add(L"AVI");
        radios->SetItemIndex(1);
        radios->SetSkinData(skin);
    }

    void AddBoxes()
    {
        const wchar_t* captions[] = {L"Unchecked", L"Checked", L"Grayed", L"Disabled"};
        for (int i = 0; i < 4; ++i) {
            auto* box = Add<TskSkinCheckRadioBox>(host, 8, 108 + i * 24, 110, 20);
            box->SetCaption(captions[i]);
            box->SetSkinData(skin);
            if (i == 2)
                box->SetAllowGrayed(true);
            box->SetState(i == 0 ? cbUnchecked : i == 2 ? cbGrayed : cbChecked);
            box->SetEnabled(i != 3);
        }
        const wchar_t* radioCaptions[] = {L"Radio", L"Chosen", L"Disabled"};
        for (int i = 0; i < 3; ++i) {
            auto* radio = Add<TskSkinCheckRadioBox>(host, 126, 108 + i * 24, 110, 20);
            radio->SetRadio(true);
            radio->SetSkinDataName(L"radiobox");  // as a form stream names it; only the designer switches it
            radio->SetGroupIndex(7);
            radio->SetCaption(radioCaptions[i]);
            radio->SetSkinData(skin);
            radio->SetChecked(i == 1);
            radio->SetEnabled(i != 2);
        }
    }

    void AddRanges()
    {
        auto* gauge = Add<TskSkinGauge>(host, 250, 110, 200, 20);
        gauge->SetSkinData(skin);
        gauge->SetValue(60);
        gauge->SetShowPercent(true);
        auto* across = Add<TskSkinScrollBar>(host, 250, 144, 200, 19);
        across->SetSkinData(skin);
        across->SetPageSize(20);
        across->SetPosition(30);
        auto* down = Add<TskSkinScrollBar>(host, 466, 106, 19, 90);
        down->SetKind(sbVertical);
        down->SetSkinDataName(L"vscrollbar");
        down->SetSkinData(skin);
        down->SetPosition(60);
    }

    void AddViews()
    {
        auto* tree = Add<TskSkinCustomTreeView>(host, 8, 210, 170, 120);
        auto* treeBar = Add<TskSkinScrollBar>(host, 178, 210, 19, 120);
        treeBar->SetKind(sbVertical);
        treeBar->SetSkinDataName(L"vscrollbar");
        treeBar->SetSkinData(skin);
        tree->SetVScrollBar(treeBar);
        tree->SetSkinData(skin);
        tree->ApplySkin();
        TTreeNode* root = tree->Items()->Add(nullptr, L"Recordings");
        for (int i = 1; i <= 9; ++i)
            tree->Items()->AddChild(root, L"Chat " + std::to_wstring(i));
        tree->Items()->Add(nullptr, L"Uploads");
        root->Expand(false);
        tree->UpdateScrollBars();  // what the next paint of the view would do

        auto* list = Add<TskSkinCustomListView>(host, 214, 210, 250, 100);
        auto* listBar = Add<TskSkinScrollBar>(host, 464, 210, 19, 100);
        listBar->SetKind(sbVertical);
        listBar->SetSkinDataName(L"vscrollbar");
        listBar->SetSkinData(skin);
        auto* listAcross = Add<TskSkinScrollBar>(host, 214, 310, 269, 19);
        listAcross->SetSkinData(skin);
        list->SetViewStyle(vsReport);
        list->SetVScrollBar(listBar);
        list->SetHScrollBar(listAcross);
        list->SetSkinData(skin);
        list->ApplySkin();
        const struct {
            const wchar_t* caption;
            int width;
            TAlignment alignment;
        } columns[] = {{L"File", 110, taLeftJustify}, {L"Size", 70, taRightJustify}, {L"Kind", 90, taCenter}};
        for (const auto& c : columns) {
            TListColumn* column = list->Columns()->Add();
            column->SetCaption(c.caption);
            column->SetWidth(c.width);
            column->SetAlignment(c.alignment);
        }
        for (int i = 1; i <= 12; ++i) {
            TListItem* item = list->Items()->Add();
            item->SetCaption(L"chat-" + std::to_wstring(i) + L".flv");
            item->SubItems()->Add(std::to_wstring(i * 137) + L" KB");
            item->SubItems()->Add(L"FLV");
        }
        list->UpdateScrollBars();
        m_list = list;
    }

    // The list's header as the view paints it, over the picture the header took of itself.
    void PaintListHeader(TBitmap& picture)
    {
        const HWND header = m_list->HeaderHandle();
        ASSERT_NE(header, nullptr);
        RECT rect{};
        ::GetWindowRect(header, &rect);
        ::MapWindowPoints(nullptr, host->Handle(), reinterpret_cast<POINT*>(&rect), 2);
        TBitmap image;
        image.SetSize(rect.right - rect.left, rect.bottom - rect.top);
        m_list->Perform(WM_SKIN_PAINT_HEADER, reinterpret_cast<WPARAM>(image.Canvas()->Handle()));
        const int visibleWidth = std::min<int>(image.Width(), m_list->Left() + m_list->Width() - rect.left);
        ::BitBlt(picture.Canvas()->Handle(), rect.left, rect.top, visibleWidth, image.Height(),
                 image.Canvas()->Handle(), 0, 0, SRCCOPY);
    }

    String name;
    TskSkinData data{nullptr};
    TskSkinData* skin = nullptr;
    TForm form{nullptr};
    TGalleryHost* host = nullptr;
    TskSkinCustomListView* m_list = nullptr;
};

TEST_P(PanelsAndRangesGallery, LooksAsItsGoldenPicture)
{
    AddPanels();
    AddBoxes();
    AddRanges();
    AddViews();
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(kWidth, kHeight);
    ::SendMessageW(host->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(picture.Canvas()->Handle()),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    PaintListHeader(picture);
    ExpectLooksLikeGolden(picture, L"controls24_" + name);
}

INSTANTIATE_TEST_SUITE_P(Skins, PanelsAndRangesGallery, testing::Values(L"Office2007", L"Default", L"Ember", L"Plain"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return StringToUtf8(info.param);
                         });

}  // namespace
