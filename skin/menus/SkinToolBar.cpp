#include "skin/menus/SkinToolBar.h"

#include "skin/controls/SkinBevel.h"
#include "skin/controls/SkinControlPublishing.h"
#include "skin/menus/SkinMenuSpeedButton.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/ImageList.h"

namespace {

void PublishSkinToolBar(TPublisher<TskSkinToolBar>& p)
{
    using B = TskSkinToolBar;
    p.Property(L"AdjustControls", L"Boolean", &B::AdjustControls, &B::SetAdjustControls)
        .Property(L"Images", L"TCustomImageList", &B::Images, &B::SetImages)
        .Property(L"HotImages", L"TCustomImageList", &B::HotImages, &B::SetHotImages)
        .Property(L"DisabledImages", L"TCustomImageList", &B::DisabledImages, &B::SetDisabledImages)
        .Property(L"Flat", L"Boolean", &B::Flat, &B::SetFlat)
        .Property(L"ShowCaptions", L"Boolean", &B::ShowCaptions, &B::SetShowCaptions)
        .Property(L"AutoShowHideCaptions", L"Boolean", &B::AutoShowHideCaptions, &B::SetAutoShowHideCaptions)
        .Property(L"WidthWithCaptions", L"Integer", &B::WidthWithCaptions, &B::SetWidthWithCaptions)
        .Property(L"WidthWithoutCaptions", L"Integer", &B::WidthWithoutCaptions, &B::SetWidthWithoutCaptions)
        .Property(L"CanScroll", L"Boolean", &B::CanScroll, &B::SetCanScroll)
        .Property(L"HotScroll", L"Boolean", &B::HotScroll, &B::SetHotScroll)
        .Property(L"ScrollOffset", L"Integer", &B::ScrollOffset, &B::SetScrollOffset)
        .Property(L"ScrollTimerInterval", L"Integer", &B::ScrollTimerInterval, &B::SetScrollTimerInterval);
}

// The button entry that matches a bar's entry (what the designer gives a new bar's buttons).
String ButtonEntryFor(const String& barEntry, const TskSkinSpeedButton* button)
{
    if (barEntry == L"resizetoolpanel")
        return L"resizetoolbutton";
    if (barEntry == L"panel")
        return L"resizebutton";
    auto* menuButton = dynamic_cast<const TskSkinMenuSpeedButton*>(button);
    const bool track = menuButton && menuButton->TrackButtonMode();
    if (barEntry == L"bigtoolpanel")
        return !menuButton ? L"bigtoolbutton" : track ? L"bigtoolmenutrackbutton" : L"bigtoolmenubutton";
    return !menuButton ? L"toolbutton" : track ? L"toolmenutrackbutton" : L"toolmenubutton";
}

}  // namespace

TskSkinToolBar::TskSkinToolBar(TComponent* owner) : TskSkinPanel(owner)
{
    PublishProperties<TskSkinToolBar, TskSkinPanel>(&PublishSkinToolBar);
    // The bar is always composed off-screen.
    SetDrawFrameDirectly(false);
    TskSkinPanel::SetSkinDataName(L"toolpanel");
    SetDefaultHeight(0);
    SetHeight(25);
    SetBorderStyle(bvNone);
}

TskSkinToolBar::~TskSkinToolBar()
{
    SetComponentReference<TCustomImageList>(this, m_images, nullptr);
    SetComponentReference<TCustomImageList>(this, m_hotImages, nullptr);
    SetComponentReference<TCustomImageList>(this, m_disabledImages, nullptr);
}

template <typename F>
void TskSkinToolBar::ForEachSpeedButton(F&& action)
{
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TskSkinSpeedButton*>(Controls(i)))
            action(button);
    }
}

void TskSkinToolBar::SetImages(TCustomImageList* value)
{
    SetComponentReference(this, m_images, value);
    ForEachSpeedButton([](TskSkinSpeedButton* button) { button->Repaint(); });
}

void TskSkinToolBar::SetHotImages(TCustomImageList* value) { SetComponentReference(this, m_hotImages, value); }

void TskSkinToolBar::SetDisabledImages(TCustomImageList* value)
{
    SetComponentReference(this, m_disabledImages, value);
}

void TskSkinToolBar::SetFlat(bool value)
{
    m_flat = value;
    ForEachSpeedButton([value](TskSkinSpeedButton* button) { button->SetFlat(value); });
}

void TskSkinToolBar::SetShowCaptions(bool value)
{
    if (value == m_showCaptions)
        return;
    m_showCaptions = value;
    if (m_autoShowHideCaptions)
        ForEachSpeedButton([value](TskSkinSpeedButton* button) { button->SetShowCaption(value); });
    if (m_widthWithCaptions != 0 && m_widthWithoutCaptions != 0)
        SetWidth(value ? m_widthWithCaptions : m_widthWithoutCaptions);
}

void TskSkinToolBar::SetSkinData(TskSkinData* value)
{
    TskSkinPanel::SetSkinData(value);
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TskSkinSpeedButton*>(Controls(i)))
            button->SetSkinData(value);
        else if (auto* bevel = dynamic_cast<TskSkinBevel*>(Controls(i)))
            bevel->SetSkinData(value);
    }
}

void TskSkinToolBar::SetSkinDataName(const String& value)
{
    TskSkinPanel::SetSkinDataName(value);
    if (!ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading))
        return;
    ForEachSpeedButton([&value](TskSkinSpeedButton* button) { button->SetSkinDataName(ButtonEntryFor(value, button)); });
}

void TskSkinToolBar::SetBounds(int left, int top, int width, int height)
{
    const int oldWidth = Width();
    m_growBy = 0;
    TskSkinPanel::SetBounds(left, top, width, height);
    if (m_adjustControls) {
        // The skinned children centre themselves in their own SetBounds.
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* child = Controls(i);
            child->SetBounds(child->Left(), child->Top(), child->Width(), child->Height());
        }
        // The bar's window is told of a new size before the bar holds it, so the other children
        // are centred again in the size it has now.
        if (HandleAllocated())
            CentreOtherControls();
    }
    if (m_canScroll) {
        m_growBy = oldWidth != 0 && Width() > oldWidth ? Width() - oldWidth : 0;
        // Also without alignment: the window was told of the new size before the bar held it.
        ScrollLayout();
    }
}

void TskSkinToolBar::CentreOtherControls()
{
    const RECT r = GetAdjustedClientRect(this);
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (dynamic_cast<TskSkinControl*>(child) || dynamic_cast<TskGraphicSkinControl*>(child) ||
            child->Align() != alNone)
            continue;
        child->SetTop(r.top + (r.bottom - r.top) / 2 - child->Height() / 2);
    }
}

void TskSkinToolBar::Dispatch(TMessage& message)
{
    if (HandleScrollMessage(message))
        return;
    TskSkinPanel::Dispatch(message);
    if (message.Msg == WM_WINDOWPOSCHANGING && HandleAllocated()) {
        if (m_adjustControls)
            CentreOtherControls();
        if (m_canScroll && Align() == alNone)
            ScrollLayout();
    }
}

void TskSkinToolBar::Notification(TComponent* component, TOperation operation)
{
    TskSkinPanel::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_images) {
        m_images = nullptr;
        ForEachSpeedButton([](TskSkinSpeedButton* button) { button->Repaint(); });
    }
    if (component == m_hotImages)
        m_hotImages = nullptr;
    if (component == m_disabledImages)
        m_disabledImages = nullptr;
}
