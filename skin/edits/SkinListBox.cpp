#include "skin/edits/SkinListBox.h"

#include "rtl/StringList.h"
#include "skin/controls/SkinControlPublishing.h"
#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinScrollBar.h"
#include "skin/files/SkinControlDescriptions.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "skin/edits/SkinInnerList.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"
#include "toolkit/objects/Messages.h"

namespace {

constexpr unsigned kFirstRepeatDelay = 500;
constexpr unsigned kRepeatPeriod = 100;
constexpr unsigned kResumeDelay = 50;

// A picture rectangle the skin left empty stands for another one.
TRect Or(const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; }

bool Contains(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

void PublishListBox(TPublisher<TskSkinCustomListBox>& p)
{
    using L = TskSkinCustomListBox;
    p.Property(L"Items", L"TStrings", &L::Items, &L::SetItems)
        .Property(L"ItemIndex", L"Integer", &L::ItemIndex, &L::SetItemIndex)
        .Property(L"Columns", L"Integer", &L::Columns, &L::SetColumns)
        .Property(L"MultiSelect", L"Boolean", &L::MultiSelect, &L::SetMultiSelect)
        .Property(L"ExtandedSelect", L"Boolean", &L::ExtandedSelect, &L::SetExtandedSelect)
        .Property(L"Sorted", L"Boolean", &L::Sorted, &L::SetSorted)
        .Property(L"ListBoxFont", L"TFont", &L::ListBoxFont, &L::SetListBoxFont)
        .Property(L"ShowCaptionButtons", L"Boolean", &L::ShowCaptionButtons, &L::SetShowCaptionButtons)
        .Property(L"TabWidths", L"TStrings", &L::TabWidths, &L::SetTabWidths)
        .Property(L"UseSkinItemHeight", L"Boolean", &L::UseSkinItemHeight, &L::SetUseSkinItemHeight)
        .Property(L"HorizontalExtent", L"Boolean", &L::HorizontalExtent, &L::SetHorizontalExtent)
        .Property(L"RowCount", L"Integer", &L::RowCount, &L::SetRowCount)
        .Property(L"Glyph", L"TBitmap", &L::Glyph, &L::SetGlyph)
        .Property(L"NumGlyphs", L"Integer", &L::NumGlyphs, &L::SetNumGlyphs)
        .Property(L"Spacing", L"Integer", &L::Spacing, &L::SetSpacing)
        .Property(L"Images", L"TCustomImageList", &L::Images, &L::SetImages)
        .Property(L"ImageIndex", L"Integer", &L::ImageIndex, &L::SetImageIndex)
        .Property(L"DefaultItemHeight", L"Integer", &L::DefaultItemHeight, &L::SetDefaultItemHeight)
        .Property(L"DefaultCaptionHeight", L"Integer", &L::DefaultCaptionHeight, &L::SetDefaultCaptionHeight)
        .Property(L"DefaultCaptionFont", L"TFont", &L::DefaultCaptionFont, &L::SetDefaultCaptionFont)
        .Property(L"CaptionMode", L"Boolean", &L::CaptionMode, &L::SetCaptionMode)
        .Property(L"Alignment", L"TAlignment", &L::Alignment, &L::SetAlignment)
        .Property(L"OnListBoxClick", L"TNotifyEvent", &L::OnListBoxClick, &L::OnListBoxClick)
        .Property(L"OnListBoxDblClick", L"TNotifyEvent", &L::OnListBoxDblClick, &L::OnListBoxDblClick)
        .Property(L"OnUpButtonClick", L"TNotifyEvent", &L::OnUpButtonClick, &L::OnUpButtonClick)
        .Property(L"OnDownButtonClick", L"TNotifyEvent", &L::OnDownButtonClick, &L::OnDownButtonClick)
        .Property(L"OnCheckButtonClick", L"TNotifyEvent", &L::OnCheckButtonClick, &L::OnCheckButtonClick);
    PublishControlGroups(p, {pgAlign, pgAnchors, pgEnabled, pgVisible, pgHints, pgMouseEvents});
}

}  // namespace

TskSkinCustomListBox::TskSkinCustomListBox(TComponent* owner)
    : TskSkinCustomControl(owner),
      m_tabWidths(std::make_unique<TStringList>()),
      m_glyph(std::make_unique<TBitmap>()),
      m_defaultCaptionFont(std::make_unique<TFont>())
{
    PublishProperties<TskSkinCustomListBox, TskSkinCustomControl>(&PublishListBox);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable});
    SetDirectFramePaint(true);
    SetPaintClientPart(false);
    m_defaultCaptionFont->SetName(L"Arial");
    m_defaultCaptionFont->SetHeight(14);
    m_defaultCaptionFont->OnChange = TNotifyEvent(this, &TskSkinCustomListBox::CaptionFontChange);
    Font()->SetName(L"Arial");
    Font()->SetHeight(14);
    Font()->SetColor(clWindowText);
    Font()->SetStyle({});
    m_listBox = std::make_unique<TskListBox>(this);
    m_listBox->SetOwnerListBox(this);
    m_listBox->SetStyle(lbOwnerDrawFixed);
    m_listBox->SetItemHeight(m_defaultItemHeight);
    m_listBox->SetParent(this);
    m_listBox->SetVisible(true);
    SetBounds(Left(), Top(), 120, 120);
    SetSkinDataName(L"listbox");
}

TskSkinCustomListBox::~TskSkinCustomListBox()
{
    if (HandleAllocated() && m_buttonTimerMode != 0)
        ::KillTimer(Handle(), kButtonTimer);
    m_defaultCaptionFont->OnChange = nullptr;
    m_vScrollBar.reset();
    m_hScrollBar.reset();
    m_listBox.reset();
}

void TskSkinCustomListBox::CreateParams(TCreateParams& params)
{
    TskSkinCustomControl::CreateParams(params);
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinCustomListBox::Notification(TComponent* component, TOperation operation)
{
    TskSkinCustomControl::Notification(component, operation);
    if (operation == opRemove && component == m_images)
        m_images = nullptr;
}

// ---- the inner list's properties -------------------------------------------------------------

TStrings* TskSkinCustomListBox::Items() const { return m_listBox->Items(); }

void TskSkinCustomListBox::SetItems(TStrings* value)
{
    m_listBox->Items()->Assign(value);
    UpdateScrollBars();
}

int TskSkinCustomListBox::ItemIndex() const { return m_listBox->ItemIndex(); }
void TskSkinCustomListBox::SetItemIndex(int value) { m_listBox->SetItemIndex(value); }
int TskSkinCustomListBox::Columns() const { return m_listBox->Columns(); }

void TskSkinCustomListBox::SetColumns(int value)
{
    m_listBox->SetColumns(value);
    UpdateScrollBars();
}

bool TskSkinCustomListBox::MultiSelect() const { return m_listBox->MultiSelect(); }
void TskSkinCustomListBox::SetMultiSelect(bool value) { m_listBox->SetMultiSelect(value); }
bool TskSkinCustomListBox::ExtandedSelect() const { return m_listBox->ExtendedSelect(); }
void TskSkinCustomListBox::SetExtandedSelect(bool value) { m_listBox->SetExtendedSelect(value); }
bool TskSkinCustomListBox::Sorted() const { return m_listBox->Sorted(); }

void TskSkinCustomListBox::SetSorted(bool value)
{
    // The list's window is made again; the next update brings the bar back when it is needed.
    if (m_vScrollBar)
        RemoveVScrollBar();
    m_listBox->SetSorted(value);
}

TFont* TskSkinCustomListBox::ListBoxFont() const { return m_listBox->Font(); }
void TskSkinCustomListBox::SetListBoxFont(TFont* value) { m_listBox->Font()->Assign(value); }
int TskSkinCustomListBox::ItemHeight() const { return m_listBox->ItemHeight(); }

void TskSkinCustomListBox::Clear()
{
    m_listBox->Clear();
    UpdateScrollBars();
}

int TskSkinCustomListBox::ItemAtPos(POINT point, bool existing) const { return m_listBox->ItemAtPos(point, existing); }
bool TskSkinCustomListBox::Selected(int index) const { return m_listBox->Selected(index); }
void TskSkinCustomListBox::SetTopIndex(int index) { m_listBox->SetTopIndex(index); }

// ---- own properties --------------------------------------------------------------------------

void TskSkinCustomListBox::SetShowCaptionButtons(bool value)
{
    if (m_showCaptionButtons == value)
        return;
    m_showCaptionButtons = value;
    Repaint();
}

TStrings* TskSkinCustomListBox::TabWidths() const { return m_tabWidths.get(); }

void TskSkinCustomListBox::SetTabWidths(TStrings* value)
{
    m_tabWidths->Assign(value);
    if (m_tabWidths->Count() > 0)
        m_listBox->Invalidate();
}

void TskSkinCustomListBox::SetHorizontalExtent(bool value)
{
    m_horizontalExtent = value;
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetRowCount(int value)
{
    m_rowCount = value;
    if (m_rowCount != 0)
        SetHeight(HeightForRows(m_rowCount));
    UpdateScrollBars();
}

void TskSkinCustomListBox::SetGlyph(TBitmap* value)
{
    m_glyph->Assign(value);
    Repaint();
}

void TskSkinCustomListBox::SetNumGlyphs(int value)
{
    m_numGlyphs = value;
    Repaint();
}

void TskSkinCustomListBox::SetSpacing(int value)
{
    m_spacing = value;
    Repaint();
}

void TskSkinCustomListBox::SetImages(TCustomImageList* value)
{
    if (m_images)
        m_images->RemoveFreeNotification(this);
    m_images = value;
    if (m_images)
        m_images->FreeNotification(this);
    m_listBox->Invalidate();
}

void TskSkinCustomListBox::SetImageIndex(int value)
{
    m_imageIndex = value;
    m_listBox->Invalidate();
}

void TskSkinCustomListBox::SetDefaultItemHeight(int value)
{
    m_defaultItemHeight = value;
    if (!Skinned() || !m_useSkinItemHeight)
        m_listBox->SetItemHeight(value);
}

void TskSkinCustomListBox::SetDefaultCaptionHeight(int value)
{
    m_defaultCaptionHeight = value;
    if (!Skinned() && m_captionMode) {
        LayoutListArea();
        Repaint();
    }
}

void TskSkinCustomListBox::SetDefaultCaptionFont(TFont* value) { m_defaultCaptionFont->Assign(value); }

void TskSkinCustomListBox::CaptionFontChange(TObject*)
{
    if (!Skinned() && m_captionMode)
        Repaint();
}

void TskSkinCustomListBox::SetCaptionMode(bool value)
{
    m_captionMode = value;
    if (!Skinned()) {
        LayoutListArea();
        Repaint();
    }
}

void TskSkinCustomListBox::SetAlignment(TAlignment value)
{
    if (m_alignment == value)
        return;
    m_alignment = value;
    if (m_captionMode)
        Repaint();
}

BYTE TskSkinCustomListBox::ItemCharSet() const { return SkinTextCharset(SkinData(), DefaultFont()->Charset()); }

// ---- skin ------------------------------------------------------------------------------------

void TskSkinCustomListBox::LoadSkinEntry()
{
    TskSkinCustomControl::LoadSkinEntry();
    const auto* entry = dynamic_cast<const TskDataSkinListBox*>(SkinEntry());
    if (!entry)
        return;
    TskListBoxSkin& s = m_skin;
    s.FontName = entry->fontname;
    s.FontStyle = entry->fontstyle;
    s.FontHeight = entry->fontheight;
    s.ItemRect = entry->itemrect;
    s.ActiveItemRect = Or(entry->activeitemrect, entry->itemrect);
    s.FocusItemRect = Or(entry->focusitemrect, entry->itemrect);
    s.ItemLeftOffset = entry->itemleftoffset;
    s.ItemRightOffset = entry->itemrightoffset;
    s.ItemTextRect = entry->itemtextrect;
    s.FontColor = entry->fontcolor;
    s.ActiveFontColor = entry->activefontcolor;
    s.FocusFontColor = entry->focusfontcolor;
    s.CaptionRect = entry->captionrect;
    s.CaptionFontName = entry->captionfontname;
    s.CaptionFontStyle = entry->captionfontstyle;
    s.CaptionFontHeight = entry->captionfontheight;
    s.CaptionFontColor = entry->captionfontcolor;
    s.UpButtonRect = entry->upbuttonrect;
    s.ActiveUpButtonRect = entry->activeupbuttonrect;
    s.DownUpButtonRect = Or(entry->downupbuttonrect, entry->activeupbuttonrect);
    s.DownButtonRect = entry->downbuttonrect;
    s.ActiveDownButtonRect = entry->activedownbuttonrect;
    s.DownDownButtonRect = Or(entry->downdownbuttonrect, entry->activedownbuttonrect);
    s.CheckButtonRect = entry->checkbuttonrect;
    s.ActiveCheckButtonRect = entry->activecheckbuttonrect;
    s.DownCheckButtonRect = Or(entry->downcheckbuttonrect, entry->activecheckbuttonrect);
    s.VScrollBarName = entry->vscrollbarname;
    s.HScrollBarName = entry->hscrollbarname;
    s.BothScrollBarName = entry->bothhscrollbarname;
    s.ShowFocus = entry->showfocus;
    s.ButtonsArea = entry->buttonsarea;
    s.DisabledButtonsRect = entry->disabledbuttonsrect;
}

void TskSkinCustomListBox::ApplySkin()
{
    TskSkinCustomControl::ApplySkin();
    m_updatingSkin = true;
    if (!Skinned()) {
        m_listBox->SetItemHeight(m_defaultItemHeight);
        Font()->Assign(DefaultFont());
    } else if (m_useSkinItemHeight && RectHeight(m_skin.ItemRect) > 0) {
        m_listBox->SetItemHeight(RectHeight(m_skin.ItemRect));
    } else if (!m_useSkinItemHeight) {
        m_listBox->SetItemHeight(m_defaultItemHeight);
    }
    ApplyBarSkins();
    if (m_rowCount != 0)
        SetHeight(HeightForRows(m_rowCount));
    LayoutListArea();
    m_updatingSkin = false;
    UpdateScrollBars();
    m_listBox->Invalidate();
}

void TskSkinCustomListBox::DefaultFontChanged()
{
    if (!Skinned())
        Font()->Assign(DefaultFont());
}

void TskSkinCustomListBox::SetBounds(int left, int top, int width, int height)
{
    TskSkinCustomControl::SetBounds(left, top, width, height);
    if (!Skinned())
        Repaint();
}

void TskSkinCustomListBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        TskSkinCustomControl::Dispatch(message);
        LayoutListArea();
        UpdateScrollBars();
        if (m_vScrollBar)
            m_vScrollBar->Repaint();
        return;
    case WM_TIMER:
        TskSkinCustomControl::Dispatch(message);
        if (message.WParam == kButtonTimer)
            ButtonTimer();
        return;
    case WM_CAPTURECHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (m_captureButton >= 0 && LostMouseMidPress(*this, message))
            GiveUpButtonPress();
        return;
    case CM_MOUSEENTER:
        TskSkinCustomControl::Dispatch(message);
        TestActiveButton(-1, -1);
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::Dispatch(message);
        for (TskCaptionButton& button : m_captionButtons)
            button.MouseIn = false;
        m_activeButton = -1;
        Repaint();
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::Dispatch(message);
        if (m_captionMode)
            Repaint();
        return;
    }
    TskSkinCustomControl::Dispatch(message);
}

// ---- the inner list's input ------------------------------------------------------------------

int TskSkinCustomListBox::ItemTextWidth(int index, TCanvas* canvas) { return canvas->TextWidth(Items()->Get(index)); }

void TskSkinCustomListBox::ListBoxMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnListBoxMouseDown)
        OnListBoxMouseDown(this, button, shift, x, y);
}

void TskSkinCustomListBox::ListBoxMouseMove(TShiftState shift, int x, int y)
{
    if (OnListBoxMouseMove)
        OnListBoxMouseMove(this, shift, x, y);
}

void TskSkinCustomListBox::ListBoxMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnListBoxMouseUp)
        OnListBoxMouseUp(this, button, shift, x, y);
}

void TskSkinCustomListBox::ListBoxClick()
{
    if (OnListBoxClick)
        OnListBoxClick(this);
}

void TskSkinCustomListBox::ListBoxDblClick()
{
    if (OnListBoxDblClick)
        OnListBoxDblClick(this);
}

void TskSkinCustomListBox::ListBoxKeyDown(WORD& key, TShiftState shift)
{
    if (OnListBoxKeyDown)
        OnListBoxKeyDown(this, key, shift);
}

void TskSkinCustomListBox::ListBoxKeyUp(WORD& key, TShiftState shift)
{
    if (OnListBoxKeyUp)
        OnListBoxKeyUp(this, key, shift);
}

void TskSkinCustomListBox::ListBoxKeyPress(wchar_t& key)
{
    if (OnListBoxKeyPress)
        OnListBoxKeyPress(this, key);
}

void TskSkinCustomListBox::ListBoxWndProc(TMessage&, bool& handled) { handled = true; }

// ---- caption buttons -------------------------------------------------------------------------

void TskSkinCustomListBox::TestActiveButton(int x, int y)
{
    if (!HasCaptionButtons())
        return;
    if (Skinned() && IsNullRect(m_skin.UpButtonRect) && IsNullRect(m_skin.DownButtonRect))
        return;
    m_oldActiveButton = m_activeButton;
    m_activeButton = -1;
    for (int i = 0; i < 3; ++i)
        if (Contains(m_captionButtons[i].Rect, x, y)) {
            m_activeButton = i;
            break;
        }
    if (m_captureButton != -1 && m_activeButton != m_captureButton)
        m_activeButton = -1;
    if (m_activeButton == m_oldActiveButton)
        return;
    if (m_oldActiveButton >= 0)
        ButtonLeave(m_oldActiveButton);
    if (m_activeButton >= 0)
        ButtonEnter(m_activeButton);
}

void TskSkinCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TestActiveButton(x, y);
    if (m_activeButton >= 0) {
        m_captureButton = m_activeButton;
        ButtonDown(m_activeButton);
    }
    TskSkinCustomControl::MouseDown(button, shift, x, y);
}

void TskSkinCustomListBox::MouseMove(TShiftState shift, int x, int y)
{
    TskSkinCustomControl::MouseMove(shift, x, y);
    TestActiveButton(x, y);
}

void TskSkinCustomListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (m_captureButton >= 0) {
        const int released = m_captureButton;
        m_captureButton = -1;
        ButtonUp(released);
    }
    TskSkinCustomControl::MouseUp(button, shift, x, y);
}

void TskSkinCustomListBox::ButtonDown(int index)
{
    TskCaptionButton& button = m_captionButtons[index];
    button.MouseIn = true;
    button.Down = true;
    DrawCaptionButtons();
    const TNotifyEvent* events[] = {&OnUpButtonClick, &OnDownButtonClick, &OnCheckButtonClick};
    if (*events[index])
        return;
    m_buttonTimerMode = index == 0 ? 1 : index == 1 ? 2 : 0;
    if (m_buttonTimerMode != 0) {
        m_buttonTimerFirst = true;
        ::SetTimer(Handle(), kButtonTimer, kFirstRepeatDelay, nullptr);
    }
}

void TskSkinCustomListBox::ButtonEnter(int index)
{
    TskCaptionButton& button = m_captionButtons[index];
    button.MouseIn = true;
    DrawCaptionButtons();
    if (m_buttonTimerMode != 0 && button.Down)
        ::SetTimer(Handle(), kButtonTimer, kResumeDelay, nullptr);
}

void TskSkinCustomListBox::ButtonLeave(int index)
{
    TskCaptionButton& button = m_captionButtons[index];
    button.MouseIn = false;
    DrawCaptionButtons();
    if (m_buttonTimerMode != 0 && button.Down)
        ::KillTimer(Handle(), kButtonTimer);
}

void TskSkinCustomListBox::ButtonUp(int index)
{
    TskCaptionButton& button = m_captionButtons[index];
    button.Down = false;
    if (index != m_activeButton)
        button.MouseIn = false;
    DrawCaptionButtons();
    // A release away from the button is a change of mind: neither the event nor the action runs.
    if (button.MouseIn) {
        const TNotifyEvent* events[] = {&OnUpButtonClick, &OnDownButtonClick, &OnCheckButtonClick};
        if (*events[index])
            (*events[index])(this);
        else if (index == 2)
            m_listBox->ClickItem();
        else
            StepItem(index == 0 ? -1 : 1);
    }
    if (m_buttonTimerMode != 0) {
        ::KillTimer(Handle(), kButtonTimer);
        m_buttonTimerMode = 0;
    }
}

void TskSkinCustomListBox::GiveUpButtonPress()
{
    TskCaptionButton& button = m_captionButtons[m_captureButton];
    m_captureButton = -1;
    button.Down = false;
    DrawCaptionButtons();
    if (m_buttonTimerMode != 0) {
        ::KillTimer(Handle(), kButtonTimer);
        m_buttonTimerMode = 0;
    }
}

void TskSkinCustomListBox::StepItem(int delta)
{
    const int index = ItemIndex() + delta;
    if (index >= 0 && index < Items()->Count())
        SetItemIndex(index);
}

void TskSkinCustomListBox::ButtonTimer()
{
    if (m_buttonTimerFirst) {
        m_buttonTimerFirst = false;
        ::SetTimer(Handle(), kButtonTimer, kRepeatPeriod, nullptr);
    }
    if (m_buttonTimerMode == 1)
        StepItem(-1);
    else if (m_buttonTimerMode == 2)
        StepItem(1);
}

TskSkinListBox::TskSkinListBox(TComponent* owner) : TskSkinCustomListBox(owner) {}
