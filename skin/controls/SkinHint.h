#pragma once
// The skinned hint. TskSkinHint, placed on the main form, makes TskSkinHintWindow the application's
// hint window class, lends each hint the bold title and image of the hinted skinned control, and
// offers a manual hint below the cursor (the skinned form's objects, linked through the form's
// SkinHint, and the images menu use it).
// TskSkinHintWindow sizes itself from its text, draws the skin's HINTWINDOW picture (or a plain
// look), takes its shape from the skin mask and can be translucent: a layered window, optionally
// faded in, or a blend with a copy of the screen taken before it shows.
#include "rtl/String.h"
#include "skin/controls/SkinHintGeometry.h"
#include "skin/controls/TimerSlot.h"
#include "skin/form/SkinFormObjectHint.h"
#include "toolkit/forms/Application.h"
#include "toolkit/forms/HintWindow.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

class TBitmap;
class TCanvas;
class TCustomImageList;
class TFont;
class TskDataSkinHintWindow;
class TskSkinData;
class TskSkinHint;

class TskSkinHintWindow : public THintWindow {
public:
    explicit TskSkinHintWindow(TComponent* owner);
    ~TskSkinHintWindow() override;

    // Shows the hint with its top-left corner at rect's; the size comes from the text.
    void ActivateHint(RECT rect, const String& hint) override;
    // The first active TskSkinHint of the main form, in component order; nullptr when none.
    static TskSkinHint* FindActiveSkinHint();

    // What the last activation chose, for the paints and for tests.
    TskSkinHint* ServingHint() const { return m_serving; }
    TskSkinData* SkinInUse() const { return m_skinInUse; }
    bool Extended() const { return m_extended; }
    const TskHintFit& Fit() const { return m_fit; }
    // The region last handed to the window (the system owns it); nullptr when none.
    HRGN Region() const { return m_region; }
    // The fade-in's timer while the hint fades in, nullptr otherwise; tests tick it.
    TTimer* FadeTimer() const { return m_fadeTimer.Get(); }
    // The component going away: the window forgets it and hides.
    void ForgetServing(TskSkinHint* hint);

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    const TskDataSkinHintWindow& HintSkin() const;
    TBitmap* HintPicture() const;
    TskHintSkinFrame SkinFrame() const;
    void SelectHintFont(TCanvas* canvas) const;
    SIZE MeasureText(TCanvas* canvas, const String& text) const;
    SIZE CalcHintSize();
    SIZE CalcExtendedHintSize();
    SIZE FitToSkin(SIZE size, int extraWidth);
    TRect PlacementLimits() const;
    void ApplyTranslucency();
    void UpdateHintRegion();
    void FadeIn();
    void FadeStep(TObject* sender);
    void StopFade();
    void PaintBackground(TBitmap& buffer);
    void PaintPlainHint(TCanvas* canvas);
    void PaintExtendedHint(TCanvas* canvas);
    void BlendWithScreen(TBitmap& buffer);

    TskHintFit m_fit;
    TskSkinHint* m_serving = nullptr;
    TskSkinData* m_skinInUse = nullptr;
    std::unique_ptr<TBitmap> m_screenImage;
    HRGN m_region = nullptr;
    bool m_lastAlphaBlend = false;
    int m_lastAlphaValue = 0;
    bool m_extended = false;
    TskTimerSlot m_fadeTimer;
    std::vector<int> m_fadeSteps;
    size_t m_fadeStep = 0;
};

class TskSkinHint : public TComponent, public TskFormObjectHint {
public:
    explicit TskSkinHint(TComponent* owner);
    ~TskSkinHint() override;

    // --- Published properties ---------------------------------------------------------------------
    const String& LineSeparator() const { return m_lineSeparator; }
    void SetLineSeparator(const String& value) { m_lineSeparator = value; }
    TFont* DefaultFont() const { return m_defaultFont.get(); }
    void SetDefaultFont(TFont* value);  // copies
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    bool AlphaBlendSupport() const { return m_alphaBlendSupport; }
    // At run time a system older than Windows 2000 stores false.
    void SetAlphaBlendSupport(bool value);
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool value) { m_alphaBlend = value; }
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(BYTE value) { m_alphaBlendValue = value; }
    bool AlphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void SetAlphaBlendAnimation(bool value) { m_alphaBlendAnimation = value; }
    TskSkinData* SkinData() const { return m_skinData; }
    void SetSkinData(TskSkinData* value);
    bool Active() const { return m_active; }
    // On: the other active hints of the main form go off, and this one serves the application's hints.
    void SetActive(bool value);

    TShowHintEvent OnShowHint;

    // --- Operations -------------------------------------------------------------------------------
    // The application's show-hint hook: takes the hinted skinned control's title and image.
    void ApplicationShowHint(String& hintStr, bool& canShow, THintInfo& hintInfo);
    // Shows text below the cursor after the application's hint pause; hides it after its hide pause.
    void ShowHintAtCursor(const String& text) override;
    void HideHint() override;
    // A skinned form shows its objects' hints through the component.
    TComponent* ObjectHintComponent() override { return this; }
    // The rows from the cursor's hot spot to its lowest visible row.
    int GetCursorHeight();

    // The extras of the hint being shown.
    const String& ExtraTitle() const { return m_extraTitle; }
    int ExtraImageIndex() const { return m_extraImageIndex; }
    TCustomImageList* ExtraImageList() const { return m_extraImageList; }
    // The component's own window, which the manual hint shows in.
    TskSkinHintWindow* HintWindow() const { return m_hintWindow; }
    // The manual hint's timer (nullptr while idle) and its ticks, callable by tests.
    TTimer* ManualHintTimer() const { return m_manualTimer.Get(); }
    void ShowHintTimer(TObject* sender);
    void HideHintTimer(TObject* sender);
    // Where the cursor is, in screen coordinates; tests replace it.
    std::function<POINT()> CursorPos;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ClearExtras();
    void TakeOverApplication();
    void GiveBackApplication();

    String m_lineSeparator = L"@";
    std::unique_ptr<TFont> m_defaultFont;
    bool m_useSkinFont = true;
    bool m_alphaBlendSupport = true;
    bool m_alphaBlend = false;
    BYTE m_alphaBlendValue = 200;
    bool m_alphaBlendAnimation = false;
    TskSkinData* m_skinData = nullptr;
    bool m_active = true;

    TskSkinHintWindow* m_hintWindow = nullptr;  // owned as a component
    TskTimerSlot m_manualTimer;
    String m_manualText;
    String m_extraTitle;
    int m_extraImageIndex = 0;
    TCustomImageList* m_extraImageList = nullptr;
};
