#pragma once
// The system list box inside every skinned list box (and so inside the combo box's drop-down): an
// owner-drawn fixed list without border or non-client area. The system keeps the items, the
// selection, the scroll position and the keys; every pixel is painted here from the owner's skin
// values, and the input goes to the owner first. The system's scroll bars keep their range and
// position but never show: the owner mirrors them on its skinned bars.
#include "toolkit/controls/ListBox.h"

class TBitmap;
class TFont;
class TskSkinCustomListBox;

class TskListBox : public TListBox {
public:
    explicit TskListBox(TComponent* owner);
    ~TskListBox() override;

    TskSkinCustomListBox* OwnerListBox() const { return m_ownerListBox; }
    void SetOwnerListBox(TskSkinCustomListBox* value) { m_ownerListBox = value; }
    // How far item images and texts are drawn to the left (the owner's horizontal bar).
    int HorizontalOffset() const { return m_horizontalOffset; }
    void SetHorizontalOffset(int value) { m_horizontalOffset = value < 0 ? 0 : value; }

    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(TMessage& message) override;

    // The state a self-painted item gets: the current item selected (and focused while the list has
    // the focus and the skin shows it), others selected when picked in a multi-selection list.
    UINT ItemDrawState(int index) const;
    // Draws one item into its place on canvas by the variant the owner's skin asks for.
    void DrawItemOn(TCanvas* canvas, int index, RECT rect, UINT state);
    // The image the item shows: the owner's ImageIndex rule, then OnGetItemImageIndex.
    int ItemImageIndex(int index) const;
    // A click of the check caption button: what a click on an item raises.
    void ClickItem() { Click(); }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void PaintWindow(HDC dc) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    void Click() override;

private:
    void FollowUp(TMessage& message);
    void PaintRows(TCanvas* canvas);
    void PaintColumns(TCanvas* canvas);
    void PaintListBackground(TCanvas* canvas, const RECT& area);
    void TileSkinClientArea(TCanvas* canvas, int x, int y, int width, int height);
    void DrawDefaultItem(TCanvas* canvas, int index, const RECT& rect, UINT state);
    void DrawSkinItem(TCanvas* canvas, int index, const RECT& rect, UINT state);
    void DrawStretchedSkinItem(TCanvas* canvas, int index, const RECT& rect, UINT state);
    // Image and text of an item into its text rectangle on the item's own bitmap.
    // Owner drawing, or the focus frame, image and text, on a skinned item's bitmap.
    void DrawSkinItemContent(TBitmap& bitmap, int index, const RECT& textRect, UINT state);
    void DrawImageAndText(TCanvas* canvas, int index, const RECT& textRect, bool tabbedInTextRect);
    void SetItemFont(TCanvas* canvas, bool skinFont, bool charsetAlways);
    void CNDrawItem(TMessage& message);

    TskSkinCustomListBox* m_ownerListBox = nullptr;
    int m_horizontalOffset = 0;
};

// Name, style and height of face, with the charset given (the skin strings' or the font's own).
void SetFontFace(TFont* font, const TFont* face, BYTE charset);
// The tab stop a TabWidths string gives: its number when it holds digits only, else 0.
int TabStopValue(const String& text);
// Text with tabs at the first ten TabWidths stops, vertically centred in rect, not clipped.
void DrawTabbedItemText(TCanvas* canvas, const String& text, const TStrings* tabWidths, int shift, const RECT& rect);
