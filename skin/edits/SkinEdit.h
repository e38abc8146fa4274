#pragma once
// The skinned single-line edit. The native edit window keeps text, caret and selection; the control
// draws the frame in the non-client area (from the "edit" or "buttonedit" entry, or with system
// colours), an optional edit button at the frame's right end, and the client background, over which
// the native edit paints only its text.
//
// Painting protocol: WM_ERASEBKGND paints the background and then has the edit paint its text into
// the same context; the WM_PAINT that follows only validates.
#include "skin/form/SkinControlWalk.h"
#include "skin/controls/SkinLink.h"
#include "skin/form/SkinDropDownControl.h"
#include "skin/edits/SkinCustomEdit.h"
#include "skin/edits/TextFieldSkin.h"
#include "rtl/Types.h"

#include <memory>

class TBitmap;
class TCanvas;
class TCustomImageList;
class TFont;

// The values an "edit" entry gives the edit, empty state rectangles already replaced.
struct TskEditSkin : TskTextFieldSkin {
    int LeftOffset = 0;   // the fixed left part of the frame
    int RightOffset = 0;  // the fixed right part
    TColor DisabledFontColor = clGrayText;
    TRect ButtonRect, ActiveButtonRect, DownButtonRect, UnenabledButtonRect;
};

class TskSkinCustomEdit : public TskCustomEdit,
                          public TskSkinLink,
                          public TskSkinWalkedControl,
                          public TskDropDownControl {
public:
    // The form's walk of a skin change reaches the edit here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkApplySkin() override { ApplySkin(); }

    explicit TskSkinCustomEdit(TComponent* owner);
    ~TskSkinCustomEdit() override;

    void SetSkinData(TskSkinData* value);
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
    // Reads the entry again and applies its font, height and colours.
    void ApplySkin();
    // Looks the entry up by SkinDataName and copies its values; -1 (unskinned) without one.
    void LoadSkinEntry();

    bool ButtonMode() const { return m_buttonMode; }
    void SetButtonMode(bool value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TColor DefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(TColor value);
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    int DefaultWidth() const { return m_defaultWidth; }
    void SetDefaultWidth(int value);
    int DefaultHeight() const { return m_defaultHeight; }
    void SetDefaultHeight(int value);

    // Side images from an image list inside the client area, left and right of the text; -1 = none.
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* value);
    int LeftImageIndex() const { return m_left.Index; }
    void SetLeftImageIndex(int value);
    int LeftImageHotIndex() const { return m_left.HotIndex; }
    void SetLeftImageHotIndex(int value) { m_left.HotIndex = value; }
    int LeftImageDownIndex() const { return m_left.DownIndex; }
    void SetLeftImageDownIndex(int value) { m_left.DownIndex = value; }
    int RightImageIndex() const { return m_right.Index; }
    void SetRightImageIndex(int value);
    int RightImageHotIndex() const { return m_right.HotIndex; }
    void SetRightImageHotIndex(int value) { m_right.HotIndex = value; }
    int RightImageDownIndex() const { return m_right.DownIndex; }
    void SetRightImageDownIndex(int value) { m_right.DownIndex = value; }
    const RECT& LeftImageRect() const { return m_left.Rect; }
    const RECT& RightImageRect() const { return m_right.Rect; }
    bool LeftImageHot() const { return m_left.Hot; }
    bool LeftImageDown() const { return m_left.Down; }
    bool RightImageHot() const { return m_right.Hot; }
    bool RightImageDown() const { return m_right.Down; }
    TNotifyEvent OnLeftButtonClick;
    TNotifyEvent OnRightButtonClick;

    // Frame and background mixed with what lies under the control: 255 only the edit, 0 only what is under.
    void SetAlphaBlend(bool value);
    void SetAlphaBlendValue(BYTE value);

    bool MouseOver() const { return m_mouseOver; }
    bool EditButtonDown() const { return m_editButtonDown; }
    bool EditButtonHot() const { return m_editButtonHot; }
    // Window coordinates; the text area equals the client area.
    const RECT& EditButtonRect() const { return m_editButtonRect; }
    const RECT& EditTextRect() const { return m_editTextRect; }
    const TskEditSkin& EditSkin() const { return m_skin; }
    TBitmap* SkinPicture() const { return m_skinPicture; }
    // The text-metric height of the font plus the frame: the height with UseSkinFont off.
    int GetFontFitHeight();
    void AdjustHeightToFont();

    TNotifyEvent OnButtonClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void Invalidate() override;
    void SetBounds(int left, int top, int width, int height) override;

    // The frame with the button but without background and text, for other components.
    void PaintFrameTo(HDC dc);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Draws what the unskinned edit button shows on its face (nothing here); a descendant whose button
    // does one thing says so with a glyph.
    virtual void DrawPlainButtonGlyph(TCanvas* canvas, const RECT& button, bool pressed);

private:
    friend struct TskTextFieldTwins;
    struct TSideImage {
        RECT Rect{};
        bool Hot = false;
        bool Down = false;
        int Index = -1;
        int HotIndex = -1;
        int DownIndex = -1;
    };

    // SkinEditImages.cpp
    // Lays the side images out in the client area; with setRect the text keeps clear of them.
    void UpdateSideImages(bool setRect);
    void DrawSideImages(HDC dc);
    // The hit-test code of a side image under a client point (0 for none), hot flags updated.
    LRESULT SideImageHitTest(POINT client);
    bool HandleSideImageMessage(TMessage& message);

    // SkinEditPaint.cpp
    void CalcEditRects();
    void PaintBackground(HDC dc);
    void PaintFrame(TCanvas* canvas);
    void PaintStretchedFrame(TCanvas* canvas);
    void PaintPlainFrame(TCanvas* canvas);
    void PaintSkinButtonFace(TCanvas* canvas);
    // The "editbutton" (or "resizebutton") entry's face at the button's size, for the stretched frame.
    void DrawSkinEditButton(TCanvas* canvas);
    void DrawBackgroundInto(TBitmap* picture, int width, int height);
    void PaintNonClient();
    void PaintDisabledText(HDC dc);
    const TRect& StateRect() const;

    // SkinEdit.cpp
    bool HandleSkinEditMessage(TMessage& message);
    void EraseBackground(TMessage& message);
    void PaintClient(TMessage& message);
    void CalcNonClientSize(TMessage& message);
    LRESULT HitTest(TMessage& message);
    void SetFontColorForState();
    TColor EnabledFontColor(bool active) const;
    TColor DisabledFontColor() const;
    void RedrawFrame();
    void SetButtonHot(bool hot);
    void DefaultFontChange(TObject* sender);

    TCustomImageList* m_images = nullptr;
    TSideImage m_left;
    TSideImage m_right;
    TskEditSkin m_skin;
    TBitmap* m_skinPicture = nullptr;
    bool m_paintedByErase = false;
    bool m_mouseOver = false;
    bool m_buttonMode = false;
    bool m_editButtonDown = false;
    bool m_editButtonHot = false;
    RECT m_editButtonRect{};
    RECT m_editTextRect{};
    TAlignment m_alignment = taLeftJustify;
    TColor m_defaultColor = clWindow;
    std::unique_ptr<TFont> m_defaultFont;
    bool m_useSkinFont = true;
    int m_defaultWidth = 0;
    int m_defaultHeight = 0;
};

class TskSkinEdit : public TskSkinCustomEdit {
public:
    using TskSkinCustomEdit::TskSkinCustomEdit;
};
