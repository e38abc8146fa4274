#pragma once
// The system tab control as a stack of pages: each TTabSheet is a page whose tab shows while
// TabVisible is on; choosing a tab shows its page. The skinned page control paints all of it itself
// but keeps this page logic.
#include "toolkit/controls/NativeControl.h"

#include <vector>

class TCustomImageList;
class TPageControl;

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

using TTabChangingEvent = TEvent<void(TObject* sender, bool& allowChange)>;

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return m_pageControl; }
    void SetPageControl(TPageControl* pageControl);
    int PageIndex() const;
    void SetPageIndex(int index);
    // The index of the page's tab among the shown tabs; -1 while its tab is hidden.
    int TabIndex() const;
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool visible);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    void WndProc(TMessage& message) override;

private:
    friend class TPageControl;
    TPageControl* m_pageControl = nullptr;
    bool m_tabVisible = true;
    int m_imageIndex = -1;
};

class TPageControl : public TNativeControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    TTabSheet* Pages(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    TTabSheet* ActivePage() const { return m_activePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The selected tab among the shown tabs (-1 when none).
    int TabIndex() const;
    void SetTabIndex(int index);
    // The next page with a visible tab after (or before) `current`, wrapping around.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward, bool checkTabVisible = true);

    TTabPosition TabPosition() const { return m_tabPosition; }
    void SetTabPosition(TTabPosition position);
    TTabStyle Style() const { return m_style; }
    void SetStyle(TTabStyle style);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool value);
    int TabWidth() const { return m_tabWidth; }
    void SetTabWidth(int width);
    int TabHeight() const { return m_tabHeight; }
    void SetTabHeight(int height);
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* images);
    // The area the pages take: the client area without the tabs and the frame.
    RECT DisplayRect();
    // The tab's rectangle in client coordinates (tab index among the shown tabs).
    RECT TabRect(int tabIndex) const;

    void AdjustClientRect(RECT& rect) override;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual bool CanChange();
    virtual void Change();
    // The system control's tabs were made again from the pages (pages added, removed or moved, a
    // caption, image or tab's visibility changed, a new window): their places may have changed.
    virtual void TabsChanged() {}

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    // The system control's tabs again from the pages: after any change of pages or their tabs.
    void UpdateTabs();
    void ShowActivePage(TTabSheet* page);
    void CNNotify(TMessage& message);

    std::vector<TTabSheet*> m_pages;
    TTabSheet* m_activePage = nullptr;
    TTabPosition m_tabPosition = tpTop;
    TTabStyle m_style = tsTabs;
    bool m_multiLine = false;
    int m_tabWidth = 0;
    int m_tabHeight = 0;
    TCustomImageList* m_images = nullptr;
};
