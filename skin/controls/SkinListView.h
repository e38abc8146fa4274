#pragma once
// The system list view in a skin's colours and font (entry "listview"), with external skin scroll
// bars in place of the native ones (mirrored per view style: pixels in the icon styles, columns in
// the list style, rows and pixels in the report style) and a column header that the view paints
// itself, plainly or from a skin's button entry (HeaderSkinDataName, "resizebutton"): the native
// "SysHeader32" child is subclassed when it is created while ShowColumnHeaders is on.
#include "skin/controls/SkinControlGeometry.h"
#include "skin/controls/SkinView.h"
#include "toolkit/controls/ListView.h"

class TBitmap;
class TCanvas;

// WParam: the device context the header is painted into.
constexpr UINT WM_SKIN_PAINT_HEADER = 45512;

class TskSkinCustomListView : public TskSkinView<TCustomListView> {
public:
    explicit TskSkinCustomListView(TComponent* owner);
    ~TskSkinCustomListView() override;

    const String& HeaderSkinDataName() const { return m_headerSkinDataName; }
    void SetHeaderSkinDataName(const String& value) { m_headerSkinDataName = value; }

    void ApplySkin() override;
    void UpdateScrollBars() override;

    // The subclassed header window (none while the native one paints itself).
    HWND HeaderHandle() const { return m_header; }
    int HeaderSkinIndex() const { return m_headerSkinIndex; }
    int PressedSection() const { return m_pressedSection; }
    bool HeaderPressed() const { return m_headerPressed; }
    bool DividerPressed() const { return m_dividerPressed; }
    // The header's section i in header coordinates.
    TRect GetHeaderSectionRect(int index) const;
    // The first section holding the point (right and bottom edges excluded), else -1.
    int HitTestHeaderSection(int x, int y) const;
    // Paints the subclassed header into dc (none: its own paint DC).
    void PaintHeader(HDC dc);

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void Change(TListItem* item, TItemChange change) override;
    void VScrollBarChange(TObject* sender) override;
    void HScrollBarChange(TObject* sender) override;

private:
    // The header entry's values (a button entry with a picture), copied at every section drawn.
    struct THeaderSkin {
        TBitmap* picture = nullptr;
        TRect skinRect, downSkinRect;
        int fontColor = 0, downFontColor = 0;
        TskControlGeometry geometry;
    };
    class THeaderPaintDC;

    void UpdateIconStyleBars();
    void UpdateListStyleBars();
    void UpdateReportStyleBars();
    int ItemHeight() const;

    // The header's subclassing.
    static LRESULT CALLBACK HeaderProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
    LRESULT HeaderWndProc(UINT msg, WPARAM wparam, LPARAM lparam);
    void HeaderCreated(HWND child);
    void ReleaseHeader();
    void InvalidateHeader(bool erase) const;
    void LoadHeaderSkin();
    void DrawHeaderSection(TCanvas* canvas, int column, const TRect& r, bool pressed);
    void DrawHeaderRest(TCanvas* canvas, const TRect& r);
    void BuildHeaderImage(TBitmap* image, const TRect& source, int width, int height, bool noRight);
    void DrawHeaderCaption(TCanvas* canvas, int column, const TRect& area);

    String m_headerSkinDataName = L"resizebutton";
    bool m_barScrolling = false;
    int m_oldVPosition = 0;
    int m_oldHPosition = 0;
    HWND m_header = nullptr;
    WNDPROC m_headerOldProc = nullptr;
    int m_headerSkinIndex = -1;
    int m_pressedSection = -1;
    bool m_headerPressed = false;
    bool m_dividerPressed = false;
    THeaderSkin m_headerSkin;
};
