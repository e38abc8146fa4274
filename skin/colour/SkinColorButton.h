#pragma once
// A skinned tool button that shows a colour on its face and drops a palette of colour swatches: an
// optional "Automatic" entry, 40 fixed colours in 8 columns and an optional "More colors..." entry
// that opens the colour dialog. Choosing a swatch sets ColorValue and raises OnChangeColor.
#include "skin/menus/SkinMenuSpeedButton.h"
#include "toolkit/objects/UtilityWindow.h"

#include <array>
#include <memory>

class TCustomImageList;
class TFont;
class TskImagesMenuItem;
class TskSkinColorDialog;
class TskSkinImagesMenu;

class TskSkinColorButton : public TskSkinMenuSpeedButton {
public:
    // The palette's swatches in order, 8 to a row.
    static const std::array<TColor, 40> ButtonColors;

    explicit TskSkinColorButton(TComponent* owner);
    ~TskSkinColorButton() override;

    TColor ColorValue() const { return m_colorValue; }
    // Stores and repaints, then raises OnChangeColor, even for the same value; not while the button
    // is being loaded or designed.
    void SetColorValue(TColor value);
    TColor AutoColor() const { return m_autoColor; }
    // Takes effect at the next BuildPalette.
    void SetAutoColor(TColor value) { m_autoColor = value; }
    bool ShowAutoColor() const { return m_showAutoColor; }
    void SetShowAutoColor(bool value);
    bool ShowMoreColor() const { return m_showMoreColor; }
    void SetShowMoreColor(bool value);
    // The dialog "More colors..." opens; without one a temporary dialog is used.
    TskSkinColorDialog* ColorDialog() const { return m_colorDialog; }
    void SetColorDialog(TskSkinColorDialog* value);

    // The palette menu's own settings.
    bool MenuUseSkinFont() const;
    void SetMenuUseSkinFont(bool value);
    TFont* MenuDefaultFont() const;
    void SetMenuDefaultFont(TFont* value);  // copies
    bool MenuAlphaBlend() const;
    void SetMenuAlphaBlend(bool value);
    bool MenuAlphaBlendAnimation() const;
    void SetMenuAlphaBlendAnimation(bool value);
    BYTE MenuAlphaBlendValue() const;
    void SetMenuAlphaBlendValue(BYTE value);

    TNotifyEvent OnChangeColor;

    TskSkinImagesMenu* PaletteMenu() const { return m_paletteMenu.get(); }
    TCustomImageList* SwatchImages() const { return m_swatchImages.get(); }
    // Fills the palette and its images afresh from ShowAutoColor, AutoColor, ShowMoreColor and the
    // button's skin.
    void BuildPalette();

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool LoadingOrDesigning() const;
    // Turns "Automatic" or "More colors..." on or off.
    void ShowPaletteEntry(bool& shown, bool value);
    bool IsMoreColorsItem(int index) const;
    String PaletteText(const wchar_t* key, const wchar_t* builtIn) const;
    void AddSwatchImage(TColor color);
    void MenuPopup(TObject* sender);
    void ItemClick(TObject* sender);
    void ChooseMoreColors();
    void UtilityProc(TMessage& message);

    std::unique_ptr<TCustomImageList> m_swatchImages;
    std::unique_ptr<TskSkinImagesMenu> m_paletteMenu;
    TColor m_autoColor = 0;
    bool m_showAutoColor = true;
    bool m_showMoreColor = true;
    TskSkinColorDialog* m_colorDialog = nullptr;
    // The palette reports a choice from inside its own window's handlers; the dialog's modal loop
    // would free that window under them, so the dialog opens from a posted message instead.
    TUtilityWindow m_utility;
};
