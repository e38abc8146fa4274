#pragma once
// The skinned multi-line edit. The native edit keeps text, caret, selection and scrolling; the window
// has no non-client area, and the control paints frame and background inside the client area, the
// text confined to a formatting rectangle within the frame. Scrolling shows on optional external
// skinned scroll bars mirrored from the edit's own scroll state.
#include "skin/form/SkinControlWalk.h"
#include "skin/controls/SkinLink.h"
#include "skin/edits/EditContextMenu.h"
#include "skin/edits/SetTextChange.h"
#include "skin/edits/TextFieldSkin.h"
#include "toolkit/controls/Memo.h"

#include <memory>

class TBitmap;
class TCanvas;
class TskSkinPopupMenu;
class TskSkinScrollBar;

// The values a "memo" entry gives the memo.
struct TskMemoSkin : TskTextFieldSkin {
    TPoint LTPoint, RTPoint, LBPoint, RBPoint;
    TColor BgColor = clWindow, ActiveBgColor = clWindow;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    int StretchType = 0;
};

class TskSkinMemo : public TMemo, public TskSkinLink, public TskSkinWalkedControl {
public:
    // The form's walk of a skin change reaches the memo here.
    TskSkinData* WalkedSkinData() const override { return SkinData(); }
    void WalkApplySkin() override { ApplySkin(); }

    explicit TskSkinMemo(TComponent* owner);
    ~TskSkinMemo() override;

    void SetSkinData(TskSkinData* value);
    void SetSkinDataName(const String& value) { m_skinDataName = value; }
    // Reads the entry again, applies font and colours, and repaints.
    void ApplySkin();
    void LoadSkinEntry();

    bool BitMapBG() const { return m_bitMapBG; }
    void SetBitMapBG(bool value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // With Transparent: 255 shows only the memo's own background, 0 only what lies under it.
    void SetAlphaBlendValue(BYTE value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    bool UseSkinFontColor() const { return m_useSkinFontColor; }
    void SetUseSkinFontColor(bool value) { m_useSkinFontColor = value; }
    TskSkinScrollBar* VScrollBar() const { return m_vScrollBar; }
    void SetVScrollBar(TskSkinScrollBar* bar);
    TskSkinScrollBar* HScrollBar() const { return m_hScrollBar; }
    void SetHScrollBar(TskSkinScrollBar* bar);

    const RECT& MemoTextRect() const { return m_memoTextRect; }
    const TskMemoSkin& MemoSkin() const { return m_skin; }
    TskSkinPopupMenu* EditContextMenu() const { return m_editContextMenu.Menu(); }
    bool MouseOver() const { return m_mouseOver; }

    // Mirrors the edit's scroll state on the external bars.
    void SyncScrollBars();
    void UpdateTextRect();
    // Frame and background into a context (also for other components, message 0xB1C9).
    void PaintBackground(HDC dc);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void Invalidate() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Change() override;

private:
    friend struct TskTextFieldTwins;
    // SkinMemoPaint.cpp
    void PaintFrame(TCanvas* canvas);
    void PaintClientPart(TBitmap* work);
    void PaintDisabledLines(HDC dc);
    const TRect& StateRect() const;

    // SkinMemo.cpp
    bool HandleMemoMessage(TMessage& message);
    void EraseBackground(TMessage& message);
    void PaintText(TMessage& message);
    TskResourceStrData* DescribeForContextMenu(TskEditMenuState& state);
    void SetHoverColours(bool active);
    void VScrollBarChange(TObject* sender);
    void HScrollBarChange(TObject* sender);
    void RepaintWithBitmap();
    void DefaultFontChange(TObject* sender);
    TColor DisabledFontColor() const;

    TskMemoSkin m_skin;
    TBitmap* m_skinPicture = nullptr;
    bool m_paintedByErase = false;
    RECT m_memoTextRect{};
    bool m_bitMapBG = true;
    bool m_readOnly = false;
    bool m_mouseOver = false;
    bool m_transparent = false;
    bool m_leftButtonDown = false;
    std::unique_ptr<TFont> m_defaultFont;
    bool m_useSkinFont = true;
    bool m_useSkinFontColor = true;
    TskSkinScrollBar* m_vScrollBar = nullptr;
    TskSkinScrollBar* m_hScrollBar = nullptr;
    TskEditContextMenu m_editContextMenu;
    TskSetTextChange m_setTextChange;
};
