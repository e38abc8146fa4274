#include "skin/colour/SkinColorButton.h"

#include "skin/colour/SkinColorDialog.h"
#include "skin/controls/SkinControlPublishing.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/menus/SkinImagesMenu.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/ComponentReference.h"
#include "toolkit/graphics/ImageList.h"

namespace {

constexpr UINT kOpenColourDialog = WM_APP + 0x4C1;
constexpr int kSwatchSize = 12;

void PublishSkinColorButton(TPublisher<TskSkinColorButton>& p)
{
    using B = TskSkinColorButton;
    p.Property(L"ColorValue", L"TColor", &B::ColorValue, &B::SetColorValue)
        .Property(L"AutoColor", L"TColor", &B::AutoColor, &B::SetAutoColor)
        .Property(L"ShowAutoColor", L"Boolean", &B::ShowAutoColor, &B::SetShowAutoColor)
        .Property(L"ShowMoreColor", L"Boolean", &B::ShowMoreColor, &B::SetShowMoreColor)
        .Property(L"ColorDialog", L"TskSkinColorDialog", &B::ColorDialog, &B::SetColorDialog)
        .Property(L"MenuUseSkinFont", L"Boolean", &B::MenuUseSkinFont, &B::SetMenuUseSkinFont)
        .Property(L"MenuDefaultFont", L"TFont", &B::MenuDefaultFont, &B::SetMenuDefaultFont)
        .Property(L"MenuAlphaBlend", L"Boolean", &B::MenuAlphaBlend, &B::SetMenuAlphaBlend)
        .Property(L"MenuAlphaBlendAnimation", L"Boolean", &B::MenuAlphaBlendAnimation, &B::SetMenuAlphaBlendAnimation)
        .Property(L"MenuAlphaBlendValue", L"Byte", &B::MenuAlphaBlendValue, &B::SetMenuAlphaBlendValue)
        .Property(L"OnChangeColor", L"TNotifyEvent", &B::OnChangeColor, &B::OnChangeColor);
}

}  // namespace

// clang-format off
const std::array<TColor, 40> TskSkinColorButton::ButtonColors = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x353333, 0x333333,
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x999999,
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
};
// clang-format on

TskSkinColorButton::TskSkinColorButton(TComponent* owner)
    : TskSkinMenuSpeedButton(owner),
      m_swatchImages(std::make_unique<TCustomImageList>(nullptr)),
      m_paletteMenu(std::make_unique<TskSkinImagesMenu>(nullptr)),
      m_utility(TWndMethod(this, &TskSkinColorButton::UtilityProc))
{
    PublishProperties<TskSkinColorButton, TskSkinMenuSpeedButton>(&PublishSkinColorButton);
    m_showColorBar = true;
    m_colorValue = 0;
    m_paletteMenu->SetImages(m_swatchImages.get());
    m_paletteMenu->OnItemClick = TNotifyEvent(this, &TskSkinColorButton::ItemClick);
    m_paletteMenu->OnMenuPopup = TNotifyEvent(this, &TskSkinColorButton::MenuPopup);
    BuildPalette();
}

TskSkinColorButton::~TskSkinColorButton()
{
    SetSkinImagesMenu(nullptr);
    SetColorDialog(nullptr);
    m_paletteMenu.reset();
    m_swatchImages->Clear();
    m_swatchImages.reset();
}

bool TskSkinColorButton::LoadingOrDesigning() const
{
    return ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning);
}

void TskSkinColorButton::SetColorValue(TColor value)
{
    m_colorValue = value;
    Repaint();
    if (!LoadingOrDesigning() && OnChangeColor)
        OnChangeColor(this);
}

void TskSkinColorButton::SetShowAutoColor(bool value) { ShowPaletteEntry(m_showAutoColor, value); }

void TskSkinColorButton::SetShowMoreColor(bool value) { ShowPaletteEntry(m_showMoreColor, value); }

void TskSkinColorButton::ShowPaletteEntry(bool& shown, bool value)
{
    if (value == shown)
        return;
    shown = value;
    if (!LoadingOrDesigning())
        BuildPalette();
}

void TskSkinColorButton::SetColorDialog(TskSkinColorDialog* value) { SetComponentReference(this, m_colorDialog, value); }

bool TskSkinColorButton::MenuUseSkinFont() const { return m_paletteMenu->UseSkinFont(); }
void TskSkinColorButton::SetMenuUseSkinFont(bool value) { m_paletteMenu->SetUseSkinFont(value); }
TFont* TskSkinColorButton::MenuDefaultFont() const { return m_paletteMenu->DefaultFont(); }
void TskSkinColorButton::SetMenuDefaultFont(TFont* value) { m_paletteMenu->SetDefaultFont(value); }
bool TskSkinColorButton::MenuAlphaBlend() const { return m_paletteMenu->AlphaBlend(); }
void TskSkinColorButton::SetMenuAlphaBlend(bool value) { m_paletteMenu->SetAlphaBlend(value); }
bool TskSkinColorButton::MenuAlphaBlendAnimation() const { return m_paletteMenu->AlphaBlendAnimation(); }
void TskSkinColorButton::SetMenuAlphaBlendAnimation(bool value) { m_paletteMenu->SetAlphaBlendAnimation(value); }
BYTE TskSkinColorButton::MenuAlphaBlendValue() const { return m_paletteMenu->AlphaBlendValue(); }
void TskSkinColorButton::SetMenuAlphaBlendValue(BYTE value) { m_paletteMenu->SetAlphaBlendValue(value); }

void TskSkinColorButton::Loaded()
{
    TskSkinMenuSpeedButton::Loaded();
    BuildPalette();
}

void TskSkinColorButton::Notification(TComponent* component, TOperation operation)
{
    TskSkinMenuSpeedButton::Notification(component, operation);
    if (operation == opRemove && component == m_colorDialog)
        m_colorDialog = nullptr;
}

String TskSkinColorButton::PaletteText(const wchar_t* key, const wchar_t* builtIn) const
{
    TskSkinData* data = m_paletteMenu->SkinData();
    TskResourceStrData* table = data ? data->ResourceStrData() : nullptr;
    return table ? table->GetResStr(key) : String(builtIn);
}

void TskSkinColorButton::AddSwatchImage(TColor color)
{
    TBitmap square;
    square.SetSize(kSwatchSize, kSwatchSize);
    square.Canvas()->Brush()->SetColor(color);
    square.Canvas()->FillRect({0, 0, kSwatchSize, kSwatchSize});
    m_swatchImages->Add(&square, nullptr);
}

void TskSkinColorButton::BuildPalette()
{
    SetSkinImagesMenu(m_paletteMenu.get());
    SetSkinPopupMenu(nullptr);

    TskImagesMenuItems* items = m_paletteMenu->ImagesItems();
    items->Clear();
    m_paletteMenu->SetColumnsCount(8);
    m_paletteMenu->SetSkinData(SkinData());
    m_paletteMenu->SetItemIndex(0);

    if (m_showAutoColor) {
        TskImagesMenuItem* item = items->Add();
        item->SetImageIndex(0);
        item->Tag = static_cast<int>(m_autoColor);
        item->SetCaption(PaletteText(L"AUTOCOLOR", L"Automatic"));
        item->SetButton(true);
    }
    for (std::size_t i = 0; i < ButtonColors.size(); ++i) {
        TskImagesMenuItem* item = items->Add();
        item->SetImageIndex(static_cast<int>(i) + 1);
        item->Tag = static_cast<int>(ButtonColors[i]);
    }

    // A new size empties the list.
    m_swatchImages->SetWidth(kSwatchSize);
    m_swatchImages->SetHeight(kSwatchSize);
    m_swatchImages->Clear();
    m_swatchImages->SetDrawingStyle(dsNormal);
    if (!m_showAutoColor)
        AddSwatchImage(0);  // keeps the swatches at images 1 to 40
    for (int i = 0; i < items->Count(); ++i)
        AddSwatchImage(static_cast<TColor>(items->Items(i)->Tag));

    if (m_showMoreColor) {
        TskImagesMenuItem* item = items->Add();
        item->SetImageIndex(-1);
        item->SetCaption(PaletteText(L"MORECOLORS", L"More colors..."));
        item->SetButton(true);
    }
}

bool TskSkinColorButton::IsMoreColorsItem(int index) const
{
    return m_showMoreColor && index == m_paletteMenu->ImagesItems()->Count() - 1;
}

void TskSkinColorButton::MenuPopup(TObject*)
{
    TskImagesMenuItems* items = m_paletteMenu->ImagesItems();
    const TColor wanted = ColorToRGB(m_colorValue);
    for (int i = 0; i < items->Count(); ++i) {
        if (IsMoreColorsItem(i))
            break;
        if (ColorToRGB(static_cast<TColor>(items->Items(i)->Tag)) == wanted) {
            m_paletteMenu->SetItemIndex(i);
            return;
        }
    }
    m_paletteMenu->SetItemIndex(m_showMoreColor ? items->Count() - 1 : -1);
}

void TskSkinColorButton::ItemClick(TObject*)
{
    const int index = m_paletteMenu->ItemIndex();
    if (index == -1)
        return;
    if (!IsMoreColorsItem(index)) {
        SetColorValue(static_cast<TColor>(m_paletteMenu->ImagesItems()->Items(index)->Tag));
        return;
    }
    ::PostMessageW(m_utility.Handle(), kOpenColourDialog, 0, 0);
}

void TskSkinColorButton::UtilityProc(TMessage& message)
{
    if (message.Msg == kOpenColourDialog) {
        ChooseMoreColors();
        return;
    }
    m_utility.Default(message);
}

void TskSkinColorButton::ChooseMoreColors()
{
    if (m_colorDialog) {
        m_colorDialog->SetColor(m_colorValue);
        if (m_colorDialog->Execute())
            SetColorValue(m_colorDialog->Color());
        return;
    }
    // A dialog of this choice alone: its custom colours go with it.
    TskSkinColorDialog dialog(nullptr);
    dialog.SetSkinData(SkinData());
    dialog.SetCtrlSkinData(SkinData());
    dialog.SetColor(m_colorValue);
    if (dialog.Execute())
        SetColorValue(dialog.Color());
}
