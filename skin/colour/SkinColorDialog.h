#pragma once
// The skinned colour dialog: a modal window built on every Execute that offers four ways to one colour,
// all kept in step: 48 basic colours, 12 custom colours the user fills, a hue ring around a
// saturation-lightness square, and six number fields (red, green, blue; hue, saturation, lightness).
// The "L:" field shows the colour's real HSL lightness, the same lightness the square is drawn in.
#include "skin/colour/ColourModel.h"
#include "skin/colour/ColourGridGeometry.h"
#include "skin/colour/ColourPicture.h"
#include "skin/colour/PicturePixels.h"
#include "rtl/Event.h"
#include "skin/controls/DialogSkins.h"
#include "toolkit/objects/Classes.h"
#include "toolkit/controls/Control.h"

#include <array>
#include <memory>

class TBitmap;
class TCanvas;
class TFont;
class TForm;
class TImage;
class TskColorViewer;
class TskEmptyControl;
class TskSkinButton;
class TskSkinColorGrid;
class TskSkinCustomColorGrid;
class TskSkinData;
class TskSkinStdLabel;
class TskSkinTrackEdit;

class TskSkinColorDialog : public TComponent, public TskDialogSkins {
public:
    explicit TskSkinColorDialog(TComponent* owner);
    ~TskSkinColorDialog() override;

    // True when the user pressed OK: Color then holds the colour, and the custom colours are kept for
    // the next run. Cancel keeps Color and forgets the custom colours added meanwhile.
    bool Execute();

    TColor Color() const { return m_color; }
    void SetColor(TColor value) { m_color = value; }
    const String& Caption() const { return m_caption; }
    void SetCaption(const String& value) { m_caption = value; }
    const String& ButtonSkinDataName() const { return m_buttonSkinDataName; }
    void SetButtonSkinDataName(const String& value) { m_buttonSkinDataName = value; }
    bool GroupBoxTransparentMode() const { return m_groupBoxTransparentMode; }
    void SetGroupBoxTransparentMode(bool value) { m_groupBoxTransparentMode = value; }
    bool UseSkinFont() const { return m_useSkinFont; }
    void SetUseSkinFont(bool value) { m_useSkinFont = value; }
    TFont* DefaultLabelFont() const { return m_defaultLabelFont.get(); }
    void SetDefaultLabelFont(TFont* value);
    TFont* DefaultButtonFont() const { return m_defaultButtonFont.get(); }
    void SetDefaultButtonFont(TFont* value);
    // Kept for the callers that set them; the window's edits keep "buttonedit" and their own font,
    // its labels "stdlabel".
    const String& EditSkinDataName() const { return m_editSkinDataName; }
    void SetEditSkinDataName(const String& value) { m_editSkinDataName = value; }
    const String& LabelSkinDataName() const { return m_labelSkinDataName; }
    void SetLabelSkinDataName(const String& value) { m_labelSkinDataName = value; }
    TFont* DefaultEditFont() const { return m_defaultEditFont.get(); }
    void SetDefaultEditFont(TFont* value);
    // The skinned window's translucency.
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool value) { m_alphaBlend = value; }
    bool AlphaBlendAnimation() const { return m_alphaBlendAnimation; }
    void SetAlphaBlendAnimation(bool value) { m_alphaBlendAnimation = value; }
    BYTE AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(BYTE value) { m_alphaBlendValue = value; }

    // Called once the window is built and filled, before it shows modally; tests and callers reach
    // the parts below meanwhile.
    TNotifyEvent OnShowWindow;

    // The window's parts, while Execute runs (nullptr otherwise).
    TForm* Window() const { return m_form.get(); }
    TskSkinColorGrid* BasicGrid() const { return m_basicGrid; }
    TskSkinCustomColorGrid* CustomGrid() const { return m_customGrid; }
    TskColorViewer* Viewer() const { return m_viewer; }
    TImage* Picture() const { return m_picture; }
    TskSkinTrackEdit* RedEdit() const { return m_rgbEdits[0]; }
    TskSkinTrackEdit* GreenEdit() const { return m_rgbEdits[1]; }
    TskSkinTrackEdit* BlueEdit() const { return m_rgbEdits[2]; }
    TskSkinTrackEdit* HueEdit() const { return m_hslEdits[0]; }
    TskSkinTrackEdit* SatEdit() const { return m_hslEdits[1]; }
    TskSkinTrackEdit* LightEdit() const { return m_hslEdits[2]; }
    TskSkinButton* OKButton() const { return m_okButton; }
    TskSkinButton* CancelButton() const { return m_cancelButton; }
    TskSkinButton* AddButton() const { return m_addButton; }
    // The colour the ring, the square and the indicators show.
    const TPSPColor& Model() const { return m_model; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    enum class TSource { Grid, RgbEdits, HslEdits, Picture };

    void BuildWindow();
    TskSkinTrackEdit* AddEdit(int left, int top, int max, int popupWidth, bool rgb);
    TskSkinStdLabel* AddLabel(int left, int top, const wchar_t* caption);
    String Text(const wchar_t* key, const wchar_t* builtIn) const;

    void RgbEditChange(TObject* sender);
    void HslEditChange(TObject* sender);
    void GridChange(TColor color);
    void AddCustomClick(TObject* sender);
    void PictureMouse(TMouseButton button, TShiftState shift, int x, int y, bool down);
    // Every view but the one the change came from follows the model.
    void ShowModel(TSource source);

    void DrawPicture();
    void DrawPictureBackground(TCanvas* canvas);
    void ShowColourInPicture();

    TColor m_color = 0;
    String m_caption = L"Set color";
    String m_buttonSkinDataName = L"button";
    bool m_groupBoxTransparentMode = false;
    bool m_useSkinFont = true;
    std::unique_ptr<TFont> m_defaultLabelFont;
    std::unique_ptr<TFont> m_defaultButtonFont;
    String m_editSkinDataName = L"edit";
    String m_labelSkinDataName = L"stdlabel";
    std::unique_ptr<TFont> m_defaultEditFont;
    bool m_alphaBlend = false;
    bool m_alphaBlendAnimation = false;
    BYTE m_alphaBlendValue = 200;

    TCustomColorSlots m_savedSlots;  // the custom colours kept from run to run

    // The window owns every part; the pointers below only reach them while it exists.
    std::unique_ptr<TForm> m_form;
    TskSkinColorGrid* m_basicGrid = nullptr;
    TskSkinCustomColorGrid* m_customGrid = nullptr;
    TskColorViewer* m_viewer = nullptr;
    TskEmptyControl* m_pictureHost = nullptr;
    TImage* m_picture = nullptr;
    TKeptColourPicture m_keptPicture{0, PlatformIndicatorOutline()};  // what the picture's bitmap shows
    std::array<TskSkinTrackEdit*, 3> m_rgbEdits{};
    std::array<TskSkinTrackEdit*, 3> m_hslEdits{};
    TskSkinButton *m_okButton = nullptr, *m_cancelButton = nullptr, *m_addButton = nullptr;

    TPSPColor m_model;
    bool m_syncing = false;  // the views are being filled from the model: their change handlers wait
    int m_dragZone = 0;      // 0 none, 1 ring, 2 square
};
