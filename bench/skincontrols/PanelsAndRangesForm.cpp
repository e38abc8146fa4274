#include "PanelsAndRangesForm.h"

#include "rtl/StringList.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinLinkLabel.h"
#include "skin/controls/SkinListView.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinRadioGroup.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinTrackBar.h"
#include "skin/controls/SkinTreeView.h"

#include <string>

namespace {

template <typename T>
T* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

}  // namespace

TPanelsAndRangesForm::TPanelsAndRangesForm(TComponent* owner, TWinControl* parent) : m_owner(owner), m_parent(parent)
{
    AddPanels();
    AddBoxes();
    AddRanges();
    for (int i = 0; i < m_parent->ControlCount(); ++i)
        m_others.push_back(m_parent->Controls(i));
    AddViews();
    for (int i = static_cast<int>(m_others.size()); i < m_parent->ControlCount(); ++i)
        m_views.push_back(m_parent->Controls(i));
}

void TPanelsAndRangesForm::SetSkinData(TskSkinData* skin)
{
    for (const auto& setSkin : m_skinSetters)
        setSkin(skin);
}

void TPanelsAndRangesForm::ShowViews(bool visible)
{
    for (TControl* control : m_views)
        control->SetVisible(visible);
}

void TPanelsAndRangesForm::ShowOthers(bool visible)
{
    for (TControl* control : m_others)
        control->SetVisible(visible);
}

void TPanelsAndRangesForm::AddPanels()
{
    auto* panel = Place<TskSkinPanel>(m_owner, m_parent, 10, 10, 150, 100);
    panel->SetCaptionMode(true);
    panel->SetCheckedMode(true);
    panel->SetChecked(true);
    panel->SetCaption(L"Panel");
    auto* group = Place<TskSkinGroupBox>(m_owner, m_parent, 170, 10, 150, 100);
    group->SetCaption(L"Group box");
    auto* paint = Place<TskSkinPaintPanel>(m_owner, m_parent, 330, 10, 100, 100);
    auto* radios = Place<TskSkinRadioGroup>(m_owner, m_parent, 440, 10, 190, 100);
    radios->SetCaption(L"Radio group");
    for (const wchar_t* item : {L"MPEG-4", L"FLV", L"AVI"})
        radios->Items()->Add(item);
    radios->SetItemIndex(1);
    for (TskSkinControl* control : {static_cast<TskSkinControl*>(panel), static_cast<TskSkinControl*>(group),
                                    static_cast<TskSkinControl*>(paint), static_cast<TskSkinControl*>(radios)})
        m_skinSetters.push_back([control](TskSkinData* skin) { control->SetSkinData(skin); });
}

void TPanelsAndRangesForm::AddBoxes()
{
    for (int i = 0; i < 10; ++i) {
        const bool radio = i >= 6;
        auto* box = Place<TskSkinCheckRadioBox>(m_owner, m_parent, radio ? 130 : 10, 120 + (radio ? i - 6 : i) * 24, 110, 20);
        box->SetRadio(radio);
        box->SetCaption((radio ? L"Radio " : L"Check ") + std::to_wstring(i + 1));
        box->SetChecked(i % 2 == 1);
        m_skinSetters.push_back([box](TskSkinData* skin) { box->SetSkinData(skin); });
    }
}

void TPanelsAndRangesForm::AddRanges()
{
    for (int i = 0; i < 2; ++i) {
        auto* gauge = Place<TskSkinGauge>(m_owner, m_parent, 250, 120 + i * 30, 200, 20);
        gauge->SetValue(30 + 40 * i);
        gauge->SetShowPercent(i == 1);
        m_skinSetters.push_back([gauge](TskSkinData* skin) { gauge->SetSkinData(skin); });
    }
    auto* across = Place<TskSkinScrollBar>(m_owner, m_parent, 250, 180, 200, 19);
    across->SetPageSize(20);
    across->SetPosition(30);
    auto* down = Place<TskSkinScrollBar>(m_owner, m_parent, 470, 120, 19, 110);
    down->SetKind(sbVertical);
    down->SetSkinDataName(L"vscrollbar");
    down->SetPosition(60);
    for (TskSkinScrollBar* bar : {across, down})
        m_skinSetters.push_back([bar](TskSkinData* skin) { bar->SetSkinData(skin); });

    auto* track = Place<TskSkinTrackBar>(m_owner, m_parent, 500, 120, 130, 24);
    track->SetValue(40);
    m_skinSetters.push_back([track](TskSkinData* skin) { track->SetSkinData(skin); });
    auto* status = Place<TskSkinStatusBar>(m_owner, m_parent, 250, 205, 200, 22);
    status->SetCaption(L"Recording: 00:12:41");
    status->SetSizeGrip(true);
    m_skinSetters.push_back([status](TskSkinData* skin) { status->SetSkinData(skin); });
    auto* link = Place<TskSkinLinkLabel>(m_owner, m_parent, 500, 160, 120, 18);
    link->SetCaption(L"Check for updates");
    link->SetURL(L"http://localhost/");
    m_skinSetters.push_back([link](TskSkinData* skin) { link->SetSkinData(skin); });
}

void TPanelsAndRangesForm::AddViews()
{
    auto* tree = Place<TskSkinCustomTreeView>(m_owner, m_parent, 10, 250, 200, 140);
    auto* treeBar = Place<TskSkinScrollBar>(m_owner, m_parent, 210, 250, 19, 140);
    treeBar->SetKind(sbVertical);
    treeBar->SetSkinDataName(L"vscrollbar");
    tree->SetVScrollBar(treeBar);
    TTreeNode* root = tree->Items()->Add(nullptr, L"Recordings");
    for (int i = 1; i <= 20; ++i)
        tree->Items()->AddChild(root, L"Chat " + std::to_wstring(i));
    root->Expand(false);

    auto* list = Place<TskSkinCustomListView>(m_owner, m_parent, 250, 250, 360, 121);
    auto* listBar = Place<TskSkinScrollBar>(m_owner, m_parent, 610, 250, 19, 121);
    listBar->SetKind(sbVertical);
    listBar->SetSkinDataName(L"vscrollbar");
    auto* listAcross = Place<TskSkinScrollBar>(m_owner, m_parent, 250, 371, 379, 19);
    list->SetViewStyle(vsReport);
    list->SetVScrollBar(listBar);
    list->SetHScrollBar(listAcross);
    for (const wchar_t* caption : {L"File", L"Size", L"Kind"}) {
        TListColumn* column = list->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(150);
    }
    for (int i = 1; i <= 30; ++i) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(L"chat-" + std::to_wstring(i) + L".flv");
        item->SubItems()->Add(std::to_wstring(i * 137) + L" KB");
        item->SubItems()->Add(L"FLV");
    }
    for (TskSkinScrollBar* bar : {treeBar, listBar, listAcross})
        m_skinSetters.push_back([bar](TskSkinData* skin) { bar->SetSkinData(skin); });
    m_skinSetters.push_back([tree](TskSkinData* skin) {
        tree->SetSkinData(skin);
        tree->ApplySkin();
    });
    m_skinSetters.push_back([list](TskSkinData* skin) {
        list->SetSkinData(skin);
        list->ApplySkin();
    });
}
