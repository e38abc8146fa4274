#pragma once
// A skinned edit for a whole number in a range: only digits and a leading minus are typed, a number out
// of range is pulled back while typing, Up/Down and the wheel step it, and the edit button drops a
// skinned track bar below the edit whose thumb sets the number live.
#include "skin/controls/PopupFade.h"
#include "skin/controls/SkinTrackBar.h"
#include "skin/edits/SkinEdit.h"

#include <cstdint>
#include <functional>
#include <memory>

class TskSkinTrackEdit;

enum TskTrackBarPopupKind { tbpRight, tbpLeft };

// The dropped track bar: a top-level tool window that never takes activation, so the edit keeps the
// focus and the keys while it is open. Its fade-in runs on a window timer.
class TskSkinPopupTrackBar : public TskSkinTrackBar, public TskPopupFade {
public:
    static constexpr UINT_PTR kFadeTimer = 3;

    explicit TskSkinPopupTrackBar(TComponent* owner);
    ~TskSkinPopupTrackBar() override;

    TskSkinTrackEdit* TrackEdit() const { return m_trackEdit; }
    void SetTrackEdit(TskSkinTrackEdit* edit) { m_trackEdit = edit; }

    // Raises the opacity from 0 to `target`; the first step comes one step time later.
    void StartFade(BYTE target) { StartFadeFromZero(target, false); }
    using TskPopupFade::StopFade;
    int FadeAlpha() const { return m_fadeAlpha; }

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    TWinControl& PopupWindow() override { return *this; }

private:
    TskSkinTrackEdit* m_trackEdit = nullptr;
};

class TskSkinTrackEdit : public TskSkinCustomEdit {
public:
    explicit TskSkinTrackEdit(TComponent* owner);
    ~TskSkinTrackEdit() override;

    int Value() const { return m_value; }
    // Clamped, written into the text (OnChange when the text changes) and followed by an open popup.
    void SetValue(int value);
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }  // Value and text stay as they are
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }
    int Increment() const { return m_increment; }
    void SetIncrement(int value) { m_increment = value; }
    bool SupportUpDownKeys() const { return m_supportUpDownKeys; }
    void SetSupportUpDownKeys(bool value) { m_supportUpDownKeys = value; }
    TskTrackBarPopupKind PopupKind() const { return m_popupKind; }
    void SetPopupKind(TskTrackBarPopupKind value) { m_popupKind = value; }
    int TrackBarWidth() const { return m_trackBarWidth; }
    void SetTrackBarWidth(int value) { m_trackBarWidth = value; }
    const String& TrackBarSkinDataName() const { return m_trackBarSkinDataName; }
    void SetTrackBarSkinDataName(const String& value) { m_trackBarSkinDataName = value; }
    bool TrackBarAlphaBlend() const { return m_trackBarAlphaBlend; }
    void SetTrackBarAlphaBlend(bool value) { m_trackBarAlphaBlend = value; }
    BYTE TrackBarAlphaBlendValue() const { return m_trackBarAlphaBlendValue; }
    void SetTrackBarAlphaBlendValue(BYTE value) { m_trackBarAlphaBlendValue = value; }
    bool TrackBarAlphaBlendAnimation() const { return m_trackBarAlphaBlendAnimation; }
    void SetTrackBarAlphaBlendAnimation(bool value) { m_trackBarAlphaBlendAnimation = value; }
    bool JumpWhenClick() const { return m_popup->JumpWhenClick(); }
    void SetJumpWhenClick(bool value) { m_popup->SetJumpWhenClick(value); }

    TskSkinPopupTrackBar* PopupTrackBar() const { return m_popup.get(); }
    bool PopupVisible() const;
    void ShowPopup();
    void HidePopup();

protected:
    void Change() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    void WndProc(TMessage& message) override;
    void DrawPlainButtonGlyph(TCanvas* canvas, const RECT& button, bool pressed) override;

private:
    void ButtonClick(TObject* sender);
    void BarChange(TObject* sender);
    void WriteValueText();
    // Steps the popup's Value when it is open (its change reaches the edit), else the edit's.
    void StepBy(int delta);

    int m_increment = 1;
    bool m_supportUpDownKeys = true;
    TskTrackBarPopupKind m_popupKind = tbpRight;
    int m_trackBarWidth = 0;
    String m_trackBarSkinDataName = L"htrackbar";
    bool m_settingText = false;
    bool m_correctingText = false;
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_value = 0;
    bool m_trackBarAlphaBlend = false;
    BYTE m_trackBarAlphaBlendValue = 255;
    bool m_trackBarAlphaBlendAnimation = false;
    std::unique_ptr<TskSkinPopupTrackBar> m_popup;
};
