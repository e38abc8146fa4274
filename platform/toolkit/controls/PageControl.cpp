#include "toolkit/controls/PageControl.h"

#include "toolkit/controls/CommonControls.h"
#include "toolkit/controls/ControlProperties.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/ImageList.h"

#include <commctrl.h>

#include <algorithm>

namespace {

void PublishTabSheet(TPublisher<TTabSheet>& p)
{
    PublishControlGroups(p, {pgCaption, pgColor, pgFont, pgEnabled, pgHints, pgMouseEvents, pgResize});
    p.Property(L"PageControl", L"TPageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl)
        .Property(L"PageIndex", L"Integer", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
        .Property(L"TabVisible", L"Boolean", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible)
        .Property(L"ImageIndex", L"TImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex)
        .Property(L"OnShow", L"TNotifyEvent", &TTabSheet::OnShow, &TTabSheet::OnShow)
        .Property(L"OnHide", L"TNotifyEvent", &TTabSheet::OnHide, &TTabSheet::OnHide);
}

void PublishPageControl(TPublisher<TPageControl>& p)
{
    RegisterEnum<TTabPosition>(L"TTabPosition", {L"tpTop", L"tpBottom", L"tpLeft", L"tpRight"});
    RegisterEnum<TTabStyle>(L"TTabStyle", {L"tsTabs", L"tsButtons", L"tsFlatButtons"});
    PublishControlGroups(p, {pgAlign, pgAnchors, pgFont, pgEnabled, pgVisible, pgHints, pgMouseEvents, pgResize,
                             pgTabs, pgFocusEvents, pgKeyEvents});
    p.Property(L"ActivePage", L"TTabSheet", &TPageControl::ActivePage, &TPageControl::SetActivePage)
        .Property(L"TabIndex", L"Integer", &TPageControl::TabIndex, &TPageControl::SetTabIndex)
        .Property(L"TabPosition", L"TTabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition)
        .Property(L"Style", L"TTabStyle", &TPageControl::Style, &TPageControl::SetStyle)
        .Property(L"MultiLine", L"Boolean", &TPageControl::MultiLine, &TPageControl::SetMultiLine)
        .Property(L"TabWidth", L"Smallint", &TPageControl::TabWidth, &TPageControl::SetTabWidth)
        .Property(L"TabHeight", L"Smallint", &TPageControl::TabHeight, &TPageControl::SetTabHeight)
        .Property(L"Images", L"TCustomImageList", &TPageControl::Images, &TPageControl::SetImages)
        .Property(L"OnChange", L"TNotifyEvent", &TPageControl::OnChange, &TPageControl::OnChange)
        .Property(L"OnChanging", L"TTabChangingEvent", &TPageControl::OnChanging, &TPageControl::OnChanging);
}

}  // namespace

// ---- TTabSheet -----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner)
{
    PublishProperties<TTabSheet, TWinControl>(&PublishTabSheet);
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                     csParentBackground});
    SetAlign(alClient);
    SetVisible(false);
}

TTabSheet::~TTabSheet()
{
    BeginDestroy();
    SetPageControl(nullptr);
}

void TTabSheet::SetPageControl(TPageControl* pageControl)
{
    if (m_pageControl == pageControl)
        return;
    if (m_pageControl)
        m_pageControl->RemovePage(this);
    m_pageControl = pageControl;
    SetParent(pageControl);
    if (pageControl)
        pageControl->InsertPage(this);
}

int TTabSheet::PageIndex() const
{
    if (!m_pageControl)
        return -1;
    const auto& pages = m_pageControl->m_pages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index)
{
    if (m_pageControl)
        m_pageControl->MovePage(this, index);
}

int TTabSheet::TabIndex() const
{
    if (!m_tabVisible || !m_pageControl)
        return -1;
    int tab = 0;
    for (TTabSheet* page : m_pageControl->m_pages) {
        if (page == this)
            return tab;
        if (page->TabVisible())
            ++tab;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool visible)
{
    if (m_tabVisible == visible)
        return;
    m_tabVisible = visible;
    if (m_pageControl)
        m_pageControl->UpdateTabs();
}

void TTabSheet::SetImageIndex(int index)
{
    if (m_imageIndex == index)
        return;
    m_imageIndex = index;
    if (m_pageControl)
        m_pageControl->UpdateTabs();
}

void TTabSheet::WndProc(TMessage& message)
{
    if (message.Msg == CM_TEXTCHANGED && m_pageControl)
        m_pageControl->UpdateTabs();
    if (message.Msg == CM_VISIBLECHANGED) {
        TWinControl::WndProc(message);
        const TNotifyEvent& event = message.WParam ? OnShow : OnHide;
        if (event)
            event(this);
        return;
    }
    TWinControl::WndProc(message);
}

// ---- TPageControl --------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TNativeControl(owner)
{
    PublishProperties<TPageControl, TNativeControl>(&PublishPageControl);
    SetControlStyle({csAcceptsControls, csDoubleClicks, csOpaque});
    SetBounds(Left(), Top(), 289, 193);
    SetTabStop(true);
}

TPageControl::~TPageControl()
{
    BeginDestroy();
    // Pages that outlive the control (another owner) must not point back at it.
    for (TTabSheet* page : m_pages)
        page->m_pageControl = nullptr;
    m_pages.clear();
    m_activePage = nullptr;
}

void TPageControl::CreateParams(TCreateParams& params)
{
    InitCommonControlClasses(ICC_TAB_CLASSES);
    TNativeControl::CreateParams(params);
    CreateSubClass(params, WC_TABCONTROLW);
    params.Style |= WS_CLIPCHILDREN;
    if (m_multiLine)
        params.Style |= TCS_MULTILINE;
    if (m_tabWidth > 0)
        params.Style |= TCS_FIXEDWIDTH;
    if (m_style == tsButtons)
        params.Style |= TCS_BUTTONS;
    else if (m_style == tsFlatButtons)
        params.Style |= TCS_BUTTONS | TCS_FLATBUTTONS;
    switch (m_tabPosition) {
    case tpTop: break;
    case tpBottom: params.Style |= TCS_BOTTOM; break;
    case tpLeft: params.Style |= TCS_VERTICAL | TCS_MULTILINE; break;
    case tpRight: params.Style |= TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE; break;
    }
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TPageControl::CreateWnd()
{
    TNativeControl::CreateWnd();
    if (m_images)
        Send(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images->Handle()));
    if (m_tabWidth > 0 || m_tabHeight > 0)
        Send(TCM_SETITEMSIZE, 0, MAKELPARAM(m_tabWidth, m_tabHeight));
    UpdateTabs();
}

void TPageControl::Notification(TComponent* component, TOperation operation)
{
    TNativeControl::Notification(component, operation);
    if (operation == opRemove && component == m_images)
        SetImages(nullptr);
}

void TPageControl::InsertPage(TTabSheet* page)
{
    m_pages.push_back(page);
    page->FreeNotification(this);
    UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    // The next page takes over when the active one goes.
    if (page == m_activePage) {
        TTabSheet* next = FindNextPage(page, true, !ComponentState().Contains(csDesigning));
        ShowActivePage(next == page ? nullptr : next);
    }
    std::erase(m_pages, page);
    UpdateTabs();
}

void TPageControl::MovePage(TTabSheet* page, int index)
{
    std::erase(m_pages, page);
    index = std::clamp(index, 0, static_cast<int>(m_pages.size()));
    m_pages.insert(m_pages.begin() + index, page);
    UpdateTabs();
}

void TPageControl::UpdateTabs()
{
    if (!HandleAllocated() || ComponentState().Contains(csDestroying))
        return;
    Send(TCM_DELETEALLITEMS);
    int tab = 0;
    for (TTabSheet* page : m_pages) {
        if (!page->TabVisible())
            continue;
        String caption = page->Caption();
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
        item.pszText = caption.data();
        item.iImage = page->ImageIndex();
        item.lParam = reinterpret_cast<LPARAM>(page);
        Send(TCM_INSERTITEMW, static_cast<WPARAM>(tab++), reinterpret_cast<LPARAM>(&item));
    }
    Send(TCM_SETCURSEL, static_cast<WPARAM>(m_activePage ? m_activePage->TabIndex() : -1));
    Realign();
    TabsChanged();
}

void TPageControl::ShowActivePage(TTabSheet* page)
{
    if (page == m_activePage)
        return;
    // The new page shows before the old one hides, so the area never flashes empty.
    if (page) {
        page->BringToFront();
        page->SetVisible(true);
    }
    if (m_activePage)
        m_activePage->SetVisible(false);
    m_activePage = page;
    if (HandleAllocated())
        Send(TCM_SETCURSEL, static_cast<WPARAM>(page ? page->TabIndex() : -1));
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->PageControl() != this)
        return;
    ShowActivePage(page);
}

int TPageControl::ActivePageIndex() const
{
    return m_activePage ? m_activePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? Pages(index) : nullptr);
}

int TPageControl::TabIndex() const
{
    if (!HandleAllocated())
        return m_activePage ? m_activePage->TabIndex() : -1;
    return static_cast<int>(Send(TCM_GETCURSEL));
}

void TPageControl::SetTabIndex(int index)
{
    for (TTabSheet* page : m_pages)
        if (page->TabIndex() == index && index >= 0) {
            ShowActivePage(page);
            return;
        }
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    if (m_pages.empty())
        return nullptr;
    const int count = PageCount();
    int start = current ? current->PageIndex() : -1;
    if (start < 0 || start >= count)
        start = goForward ? count - 1 : 0;
    int i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* page = m_pages[static_cast<size_t>(i)];
        if (!checkTabVisible || page->TabVisible())
            return page;
    } while (i != start);
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    TTabSheet* page = FindNextPage(m_activePage, goForward, checkTabVisible);
    if (page && page != m_activePage && CanChange()) {
        ShowActivePage(page);
        Change();
    }
}

void TPageControl::SetTabPosition(TTabPosition position)
{
    if (m_tabPosition == position)
        return;
    m_tabPosition = position;
    RecreateWnd();
}

void TPageControl::SetStyle(TTabStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    RecreateWnd();
}

void TPageControl::SetMultiLine(bool value)
{
    if (m_multiLine == value)
        return;
    m_multiLine = value;
    RecreateWnd();
}

void TPageControl::SetTabWidth(int width)
{
    if (m_tabWidth == width)
        return;
    const bool restyle = (m_tabWidth > 0) != (width > 0);
    m_tabWidth = std::max(0, width);
    if (restyle)
        RecreateWnd();
    else if (HandleAllocated())
        Send(TCM_SETITEMSIZE, 0, MAKELPARAM(m_tabWidth, m_tabHeight));
}

void TPageControl::SetTabHeight(int height)
{
    if (m_tabHeight == height)
        return;
    m_tabHeight = std::max(0, height);
    if (HandleAllocated()) {
        Send(TCM_SETITEMSIZE, 0, MAKELPARAM(m_tabWidth, m_tabHeight));
        Realign();
    }
}

void TPageControl::SetImages(TCustomImageList* images)
{
    if (m_images == images)
        return;
    if (m_images)
        m_images->RemoveFreeNotification(this);
    m_images = images;
    if (images)
        images->FreeNotification(this);
    if (HandleAllocated()) {
        Send(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
        Realign();
    }
}

RECT TPageControl::DisplayRect()
{
    RECT rect = ClientRect();
    Send(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

RECT TPageControl::TabRect(int tabIndex) const
{
    RECT rect{};
    Send(TCM_GETITEMRECT, static_cast<WPARAM>(tabIndex), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void TPageControl::AdjustClientRect(RECT& rect)
{
    // The pages take the display area, inside the frame and clear of the tabs.
    if (HandleAllocated())
        rect = DisplayRect();
    TNativeControl::AdjustClientRect(rect);
}

bool TPageControl::CanChange()
{
    bool allowChange = true;
    if (OnChanging)
        OnChanging(this, allowChange);
    return allowChange;
}

void TPageControl::Change()
{
    if (OnChange)
        OnChange(this);
}

void TPageControl::CNNotify(TMessage& message)
{
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    switch (header->code) {
    case TCN_SELCHANGING:
        message.Result = CanChange() ? FALSE : TRUE;
        return;
    case TCN_SELCHANGE:
        SetTabIndex(static_cast<int>(Send(TCM_GETCURSEL)));
        Change();
        return;
    }
}

void TPageControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_NOTIFY:
        CNNotify(message);
        return;
    case WM_SIZE:
        TNativeControl::WndProc(message);
        Realign();
        return;
    case CM_DIALOGKEY:
        // Ctrl+Tab and Ctrl+Shift+Tab turn the pages.
        if (message.WParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0 && m_activePage) {
            SelectNextPage(::GetKeyState(VK_SHIFT) >= 0);
            message.Result = 1;
            return;
        }
        break;
    }
    TNativeControl::WndProc(message);
}
