#include "skin/edits/SkinComboBox.h"

#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinImages.h"
#include "skin/edits/SkinInnerList.h"
#include "skin/edits/SkinPopupListBox.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Messages.h"

namespace {

constexpr int kPlainButtonWidth = 17;

void PublishComboBox(TPublisher<TskSkinCustomComboBox>& p)
{
    using C = TskSkinCustomComboBox;
    RegisterEnum<TskSkinCustomComboBoxStyle>(L"TskSkinCustomComboBoxStyle", {L"skcbFixedStyle", L"skcbEditStyle"});
    p.Property(L"Items", L"TStrings", &C::Items, &C::SetItems)
        .Property(L"ItemIndex", L"Integer", &C::ItemIndex, &C::SetItemIndex)
        .Property(L"Sorted", L"Boolean", &C::Sorted, &C::SetSorted)
        .Property(L"Images", L"TCustomImageList", &C::Images, &C::SetImages)
        .Property(L"ImageIndex", L"Integer", &C::ImageIndex, &C::SetImageIndex)
        .Property(L"TabWidths", L"TStrings", &C::TabWidths, &C::SetTabWidths)
        .Property(L"Style", L"TskSkinCustomComboBoxStyle", &C::Style, &C::SetStyle)
        .Property(L"ToolButtonStyle", L"Boolean", &C::ToolButtonStyle, &C::SetToolButtonStyle)
        .Property(L"DefaultColor", L"TColor", &C::DefaultColor, &C::SetDefaultColor)
        .Property(L"UseSkinSize", L"Boolean", &C::UseSkinSize, &C::SetUseSkinSize)
        .Property(L"AutoComplete", L"Boolean", &C::AutoComplete, &C::SetAutoComplete)
        .Property(L"HideSelection", L"Boolean", &C::HideSelection, &C::SetHideSelection)
        .Property(L"ListBoxAlphaBlend", L"Boolean", &C::ListBoxAlphaBlend, &C::SetListBoxAlphaBlend)
        .Property(L"ListBoxAlphaBlendAnimation", L"Boolean", &C::ListBoxAlphaBlendAnimation,
                  &C::SetListBoxAlphaBlendAnimation)
        .Property(L"ListBoxAlphaBlendValue", L"Byte", &C::ListBoxAlphaBlendValue, &C::SetListBoxAlphaBlendValue)
        .Property(L"ListBoxWidth", L"Integer", &C::ListBoxWidth, &C::SetListBoxWidth)
        .Property(L"DropDownCount", L"Integer", &C::DropDownCount, &C::SetDropDownCount)
        .Property(L"OnChange", L"TNotifyEvent", &C::OnChange, &C::OnChange)
        .Property(L"OnClick", L"TNotifyEvent", &C::OnClick, &C::OnClick)
        .Property(L"OnCloseUp", L"TNotifyEvent", &C::OnCloseUp, &C::OnCloseUp)
        .Property(L"OnDropDown", L"TNotifyEvent", &C::OnDropDown, &C::OnDropDown);
    PublishControlGroups(p, {pgAlign, pgAnchors, pgEnabled, pgVisible, pgHints, pgTabs, pgKeyEvents, pgMouseEvents});
}

}  // namespace

TskSkinCustomComboBox::TskSkinCustomComboBox(TComponent* owner)
    : TskSkinCustomControl(owner), m_tickSource([] { return static_cast<std::uint32_t>(::GetTickCount()); })
{
    PublishProperties<TskSkinCustomComboBox, TskSkinCustomControl>(&PublishComboBox);
    SetTabStop(true);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csOpaque, csDoubleClicks});
    Font()->SetName(L"Arial");
    Font()->SetColor(clWindowText);
    Font()->SetStyle({});
    Font()->SetHeight(14);
    SetBounds(Left(), Top(), 120, 20);
    m_dropDownList = std::make_unique<TskPopupListBox>(this);
    if (!Designing())
        m_dropDownList->SetParent(this);
    TskListBox* list = m_dropDownList->ListBox();
    list->SetTabStop(false);
    list->OnMouseMove = TMouseMoveEvent(this, &TskSkinCustomComboBox::ListMouseMove);
    m_oldListWndProc = list->WindowProc;
    list->WindowProc = TWndMethod(this, &TskSkinCustomComboBox::ListWndProc);
    m_dropDownList->OnCheckButtonClick = TNotifyEvent(this, &TskSkinCustomComboBox::ListCheckButtonClick);
    CalcRects();
    SetSkinDataName(L"combobox");
}

TskSkinCustomComboBox::~TskSkinCustomComboBox()
{
    if (HandleAllocated() && m_scrollTimerMode != 0)
        ::KillTimer(Handle(), kScrollTimer);
    if (m_edit)
        FreeEdit();
    if (m_dropDownList) {
        m_dropDownList->ListBox()->WindowProc = m_oldListWndProc;
        m_dropDownList.reset();
    }
}

void TskSkinCustomComboBox::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomControl::Notification(component, operation);
    if (operation == opRemove && m_dropDownList && component == m_dropDownList->Images())
        m_dropDownList->SetImages(nullptr);
}

// ---- properties ------------------------------------------------------------------------------

TStrings* TskSkinCustomComboBox::Items() const { return m_dropDownList->Items(); }
void TskSkinCustomComboBox::SetItems(TStrings* value) { m_dropDownList->SetItems(value); }
int TskSkinCustomComboBox::ItemIndex() const { return m_dropDownList->ItemIndex(); }
bool TskSkinCustomComboBox::Sorted() const { return m_dropDownList->Sorted(); }
void TskSkinCustomComboBox::SetSorted(bool value) { m_dropDownList->SetSorted(value); }
TCustomImageList* TskSkinCustomComboBox::Images() const { return m_dropDownList->Images(); }
int TskSkinCustomComboBox::ImageIndex() const { return m_dropDownList->ImageIndex(); }
TStrings* TskSkinCustomComboBox::TabWidths() const { return m_dropDownList->TabWidths(); }
void TskSkinCustomComboBox::SetTabWidths(TStrings* value) { m_dropDownList->SetTabWidths(value); }

void TskSkinCustomComboBox::SetImages(TCustomImageList* value)
{
    if (Images())
        Images()->RemoveFreeNotification(this);
    m_dropDownList->SetImages(value);
    if (value)
        value->FreeNotification(this);
    Repaint();
}

void TskSkinCustomComboBox::SetImageIndex(int value)
{
    m_dropDownList->SetImageIndex(value);
    Repaint();
}

void TskSkinCustomComboBox::SetOnListBoxDrawItem(TskDrawSkinItemEvent value) { m_dropDownList->OnDrawItem = value; }

void TskSkinCustomComboBox::SetItemIndex(int value)
{
    m_dropDownList->SetItemIndex(value);
    const int index = m_dropDownList->ItemIndex();
    if (Items()->Count() > 0 && index != -1)
        SetText(Items()->Get(index));
    m_restoreIndex = index;
    if (!m_edit)
        Repaint();
    if (Designing() || ComponentState().Contains(csLoading))
        return;
    if (OnClick)
        OnClick(this);
    Change();
}

void TskSkinCustomComboBox::SetToolButtonStyle(bool value)
{
    if (m_toolButtonStyle == value)
        return;
    m_toolButtonStyle = value;
    if (value)
        m_useSkinSize = false;
    CalcRects();
    Repaint();
}

void TskSkinCustomComboBox::SetDefaultColor(TColor value)
{
    m_defaultColor = value;
    if (!Skinned()) {
        Invalidate();
        if (m_edit)
            m_edit->SetColor(value);
    }
}

void TskSkinCustomComboBox::SetDropDownCount(int value)
{
    if (value >= 1)
        m_dropDownCount = value;
}

TColor TskSkinCustomComboBox::DisabledFontColor() const
{
    if (Skinned()) {
        TskSkinData* data = SkinData();
        const auto* edit = dynamic_cast<const TskDataSkinEditControl*>(SkinEntryAt(data, SkinEntryIndexOf(data, L"edit")));
        if (edit)
            return edit->disabledfontcolor;
    }
    return clGrayText;
}

std::vector<String> TskSkinCustomComboBox::ItemTexts() const
{
    std::vector<String> texts;
    TStrings* items = Items();
    texts.reserve(static_cast<size_t>(items->Count()));
    for (int i = 0; i < items->Count(); ++i)
        texts.push_back(items->Get(i));
    return texts;
}

// ---- geometry and skin -----------------------------------------------------------------------

void TskSkinCustomComboBox::CalcRects()
{
    if (!Skinned() || m_toolButtonStyle) {
        m_buttonArea = TRect{Width() - kPlainButtonWidth - 2, 2, Width() - 2, Height() - 2};
        m_itemArea = TRect{2, 2, m_buttonArea.Left - 1, Height() - 2};
        PlaceEdit();
        return;
    }
    const int dW = Width() - RectWidth(SkinRect());
    const int dH = Height() - RectHeight(SkinRect());
    m_buttonArea = m_skin.ButtonRect;
    if (m_buttonArea.Left >= RectWidth(SkinRect()) - RTPoint().X) {
        m_buttonArea.Left += dW;
        m_buttonArea.Right += dW;
    }
    const TRect& client = SkinClientRect();
    m_itemArea = TRect{client.Left, client.Top, client.Right + dW, client.Bottom};
    if (!m_useSkinSize) {
        m_buttonArea.Bottom += dH;
        m_itemArea.Bottom += dH;
    }
    PlaceEdit();
}

void TskSkinCustomComboBox::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    const auto* entry = dynamic_cast<const TskDataSkinComboBox*>(SkinEntry());
    if (!entry)
        return;
    TskComboBoxSkin& s = m_skin;
    s.ActiveSkinRect = entry->activeskinrect;
    s.ActiveFontColor = entry->activefontcolor;
    s.FontName = entry->fontname;
    s.FontStyle = entry->fontstyle;
    s.FontHeight = entry->fontheight;
    s.ItemRect = entry->itemrect;
    s.FocusItemRect = IsNullRect(entry->focusitemrect) ? entry->itemrect : entry->focusitemrect;
    s.ActiveItemRect = entry->activeitemrect;
    s.ItemLeftOffset = entry->itemleftoffset;
    s.ItemRightOffset = entry->itemrightoffset;
    s.ItemTextRect = entry->itemtextrect;
    s.FontColor = entry->fontcolor;
    s.FocusFontColor = entry->focusfontcolor;
    s.ButtonRect = entry->buttonrect;
    s.ActiveButtonRect = entry->activebuttonrect;
    s.DownButtonRect = entry->downbuttonrect;
    s.UnEnabledButtonRect = entry->unenabledbuttonrect;
    s.ListBoxName = entry->listboxname;
    s.ItemStretchEffect = entry->itemstretcheffect;
    s.FocusItemStretchEffect = entry->focusitemstretcheffect;
    s.ShowFocus = entry->showfocus;
}

void TskSkinCustomComboBox::ApplySkin()
{
    TskSkinCustomControl::ApplySkin();
    CalcRects();
    Repaint();
    m_dropDownList->SetSkinDataName(Skinned() ? m_skin.ListBoxName : String());
    m_dropDownList->SetSkinData(SkinData());
    m_dropDownList->ApplySkin();
    m_dropDownList->UpdateScrollBars();
    CalcRects();
    if (m_edit) {
        ApplyEditFont();
        if (Skinned()) {
            int width = Width();
            int height = Height();
            FitToSkin(width, height);
            SetBounds(Left(), Top(), width, height);
        }
    }
}

void TskSkinCustomComboBox::DefaultFontChanged() { Font()->Assign(DefaultFont()); }

void TskSkinCustomComboBox::FitToSkin(int& width, int& height)
{
    if (m_useSkinSize || !Skinned()) {
        TskSkinCustomControl::FitToSkin(width, height);
        return;
    }
    // Free height: the size stays; the right-hand points follow the width.
    int keptWidth = width;
    int keptHeight = height;
    TskSkinCustomControl::FitToSkin(keptWidth, keptHeight);
    TskControlGeometry& g = MutableGeometry();
    const int dW = width - RectWidth(g.SkinRect);
    g.NewLTPoint = g.LTPoint;
    g.NewRTPoint = TPoint{g.RTPoint.X + dW, g.RTPoint.Y};
    g.NewClRect = g.ClRect;
    g.NewClRect.Right += dW;
}

void TskSkinCustomComboBox::UpdateRegion()
{
    if (m_useSkinSize)
        TskSkinCustomControl::UpdateRegion();
}

void TskSkinCustomComboBox::Invalidate()
{
    TskSkinCustomControl::Invalidate();
    if (m_edit && Skinned())
        m_edit->Invalidate();
}

// ---- opening and closing ---------------------------------------------------------------------

void TskSkinCustomComboBox::DropDown()
{
    TStrings* items = Items();
    if (items->Count() == 0)
        return;
    m_enteredList = false;
    StopScrollTimer();
    if (OnDropDown)
        OnDropDown(this);
    const int width = m_listBoxWidth > 0 ? m_listBoxWidth : Width();
    const int height = m_dropDownList->HeightForRows(std::min(items->Count(), m_dropDownCount));
    POINT position{Left(), Top() + Height()};
    if (Parent())
        position = Parent()->ClientToScreen(position);
    RECT workArea{};
    GetMonitorWorkArea(Handle(), true, workArea);
    if (workArea.bottom < position.y + height)
        position.y -= Height() + height;
    m_dropDownList->SetBounds(position.x, position.y, width, height);
    if (m_edit && m_edit->CanFocus())
        m_edit->SetFocus();
    m_restoreIndex = m_dropDownList->ItemIndex();
    if (m_restoreIndex == 0 && items->Count() >= 2) {
        // Brings the first row into view in a list that was scrolled while hidden.
        m_dropDownList->SetItemIndex(1);
        m_dropDownList->SetItemIndex(0);
    }
    m_droppedDown = true;
    if (m_toolButtonStyle)
        Repaint();
    m_dropDownList->SetTopIndex(m_dropDownList->ItemIndex());
    m_dropDownList->ShowAt(position);
    m_dropDownList->UpdateScrollBars();
}

void TskSkinCustomComboBox::CloseUp(bool accept)
{
    if (!m_dropDownList || !m_dropDownList->Visible())
        return;
    m_dropDownList->Hide();
    StopScrollTimer();
    const int index = m_dropDownList->ItemIndex();
    if (index < 0) {
        m_dropDownList->SetItemIndex(m_restoreIndex);
    } else if (index < Items()->Count() && accept) {
        m_restoreIndex = index;
        if (m_edit) {
            m_edit->SetText(Items()->Get(index));
            m_edit->SelectAll();
        } else {
            SetText(Items()->Get(index));
            Repaint();
        }
        if (OnClick)
            OnClick(this);
        Change();
    } else {
        m_dropDownList->SetItemIndex(m_restoreIndex);
    }
    m_droppedDown = false;
    Repaint();
    if (accept && OnCloseUp)
        OnCloseUp(this);
}

void TskSkinCustomComboBox::ListCheckButtonClick(TObject*) { CloseUp(true); }

TskSkinComboBox::TskSkinComboBox(TComponent* owner) : TskSkinCustomComboBox(owner) {}
