#include "skin/colour/SkinColorDialog.h"

#include "skin/colour/ColorViewer.h"
#include "skin/colour/ColourPicture.h"
#include "skin/colour/EmptyControl.h"
#include "skin/colour/PicturePixels.h"
#include "skin/colour/SkinColorGrid.h"
#include "skin/colour/SkinTrackEdit.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/files/ResourceStrData.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "skin/pixels/DrawRoutines.h"
#include "toolkit/forms/Application.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Brush.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/forms/Form.h"
#include "toolkit/controls/Image.h"
#include "toolkit/graphics/Pen.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/graphics/Picture.h"
#include "rtl/Conversions.h"

#include <functional>

using namespace colour_picture;

namespace {

std::unique_ptr<TFont> DefaultDialogFont()
{
    auto font = std::make_unique<TFont>();
    font->SetName(L"Arial");
    font->SetHeight(14);
    return font;
}

}  // namespace

namespace {

// The window's caption, which a program's language file sets on its dialog by name.
void PublishColorDialog(TPublisher<TskSkinColorDialog>& p)
{
    p.Property(L"Caption", L"String", &TskSkinColorDialog::Caption, &TskSkinColorDialog::SetCaption);
}

}  // namespace

TskSkinColorDialog::TskSkinColorDialog(TComponent* owner)
    : TComponent(owner), TskDialogSkins(this), m_defaultLabelFont(DefaultDialogFont()), m_defaultButtonFont(DefaultDialogFont()),
      m_defaultEditFont(DefaultDialogFont())
{
    PublishProperties<TskSkinColorDialog, TComponent>(&PublishColorDialog);
    m_model.SetRGB({0, 0, 0});
}

TskSkinColorDialog::~TskSkinColorDialog()
{
    m_form.reset();
}

void TskSkinColorDialog::SetDefaultLabelFont(TFont* value) { m_defaultLabelFont->Assign(value); }

void TskSkinColorDialog::SetDefaultButtonFont(TFont* value) { m_defaultButtonFont->Assign(value); }

void TskSkinColorDialog::SetDefaultEditFont(TFont* value) { m_defaultEditFont->Assign(value); }

void TskSkinColorDialog::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    ForgetSkinData(component, operation);
}

String TskSkinColorDialog::Text(const wchar_t* key, const wchar_t* builtIn) const
{
    TskResourceStrData* table = CtrlSkinData() ? CtrlSkinData()->ResourceStrData() : nullptr;
    return table ? table->GetResStr(key) : String(builtIn);
}

bool TskSkinColorDialog::Execute()
{
    BuildWindow();
    struct TWindowGoes {
        TskSkinColorDialog& dialog;
        ~TWindowGoes()
        {
            dialog.m_form.reset();
            dialog.m_basicGrid = nullptr;
            dialog.m_customGrid = nullptr;
            dialog.m_viewer = nullptr;
            dialog.m_pictureHost = nullptr;
            dialog.m_picture = nullptr;
            dialog.m_rgbEdits = {};
            dialog.m_hslEdits = {};
            dialog.m_okButton = dialog.m_cancelButton = dialog.m_addButton = nullptr;
        }
    } windowGoes{*this};
    if (OnShowWindow)
        OnShowWindow(this);
    if (m_form->ShowModal() != mrOk)
        return false;
    m_color = m_viewer->ColorValue();
    m_savedSlots = m_customGrid->Slots();
    return true;
}

TskSkinStdLabel* TskSkinColorDialog::AddLabel(int left, int top, const wchar_t* caption)
{
    auto* label = new TskSkinStdLabel(m_form.get());
    label->SetParent(m_form.get());
    label->SetLeft(left);
    label->SetTop(top);
    label->SetDefaultFont(m_defaultLabelFont.get());
    label->SetUseSkinFont(m_useSkinFont);
    label->SetSkinData(CtrlSkinData());
    label->SetCaption(caption);
    return label;
}

TskSkinTrackEdit* TskSkinColorDialog::AddEdit(int left, int top, int max, int popupWidth, bool rgb)
{
    // The form owns the edit as it owns every other part: one owner, freed once.
    auto* edit = new TskSkinTrackEdit(m_form.get());
    edit->SetParent(m_form.get());
    edit->SetPopupKind(tbpLeft);
    edit->SetSkinData(CtrlSkinData());
    edit->SetJumpWhenClick(true);
    edit->SetMinValue(0);
    edit->SetMaxValue(max);
    edit->SetValue(0);
    edit->SetTrackBarWidth(popupWidth);
    edit->SetBounds(left, top, 50, 21);
    if (rgb)
        edit->OnChange = [this](TObject* sender) { RgbEditChange(sender); };
    else
        edit->OnChange = [this](TObject* sender) { HslEditChange(sender); };
    return edit;
}

void TskSkinColorDialog::BuildWindow()
{
    m_form = std::make_unique<TForm>(Application);
    TForm* form = m_form.get();
    form->SetBorderStyle(bsDialog);
    form->SetCaption(m_caption);
    form->SetPosition(poScreenCenter);
    auto* skinForm = new TskSkinForm(form);
    skinForm->SetSizeable(false);
    skinForm->SetBorderIcons({});
    skinForm->SetSkinData(SkinData());
    skinForm->SetMenusSkinData(CtrlSkinData());
    skinForm->SetAlphaBlend(m_alphaBlend);
    skinForm->SetAlphaBlendAnimation(m_alphaBlendAnimation);
    skinForm->SetAlphaBlendValue(m_alphaBlendValue);
    form->SetClientWidth(378);

    m_basicGrid = new TskSkinColorGrid(form);
    m_basicGrid->SetParent(form);
    m_basicGrid->SetBounds(5, 5, 167, 195);
    m_basicGrid->SetBorderStyle(bvNone);
    m_basicGrid->SetTransparentMode(m_groupBoxTransparentMode);
    m_basicGrid->SetRowCount(8);
    m_basicGrid->SetColCount(6);
    m_basicGrid->SetSkinDataName(L"groupbox");
    m_basicGrid->SetSkinData(CtrlSkinData());
    m_basicGrid->SetCaption(Text(L"COLORGRID_CAP", L"Basic colors"));
    m_basicGrid->OnChange = [this](TObject*) { GridChange(m_basicGrid->ColorValue()); };

    const int gridBottom = m_basicGrid->Top() + m_basicGrid->Height();
    m_customGrid = new TskSkinCustomColorGrid(form);
    m_customGrid->SetParent(form);
    m_customGrid->SetBounds(5, gridBottom + 10, 167, 68);
    m_customGrid->SetTransparentMode(m_groupBoxTransparentMode);
    m_customGrid->SetSkinDataName(L"groupbox");
    m_customGrid->SetSkinData(CtrlSkinData());
    m_customGrid->SetCaption(Text(L"CUSTOMCOLORGRID_CAP", L"Custom colors"));
    m_customGrid->RestoreSlots(m_savedSlots);
    m_customGrid->OnChange = [this](TObject*) { GridChange(m_customGrid->ColorValue()); };

    const int hostLeft = m_basicGrid->Left() + m_basicGrid->Width() + 5;
    m_pictureHost = new TskEmptyControl(form);
    m_pictureHost->SetParent(form);
    m_pictureHost->SetBounds(hostLeft, 5, kSize, kSize);
    m_picture = new TImage(form);
    m_picture->SetParent(m_pictureHost);
    m_picture->SetBounds(0, 0, kSize, kSize);
    TBitmap* bitmap = m_picture->Picture()->Bitmap();
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(kSize, kSize);
    m_picture->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        PictureMouse(b, s, x, y, true);
    };
    m_picture->OnMouseMove = [this](TObject*, TShiftState s, int x, int y) {
        if (s.Contains(ssLeft))
            PictureMouse(mbLeft, s, x, y, false);
    };
    m_picture->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        if (b == mbLeft)
            PictureMouse(b, s, x, y, false);
        m_dragZone = 0;
    };
    m_dragZone = 0;
    m_model.SetRGB({0, 0, 0});

    // Two columns of numbers below the picture: red, green, blue and hue, saturation, lightness.
    static constexpr const wchar_t* kRgbCaptions[] = {L"R:", L"G:", L"B:"};
    static constexpr const wchar_t* kHslCaptions[] = {L"H:", L"S:", L"L:"};
    static constexpr int kHslMax[] = {359, 100, 100};
    static constexpr int kHslPopup[] = {250, 120, 120};
    int editTop = gridBottom + 10;
    int hueColumn = 0;
    for (int i = 0; i < 3; ++i) {
        TskSkinStdLabel* label = AddLabel(hostLeft, editTop + 2, kRgbCaptions[i]);
        const int editLeft = i == 0 ? label->Left() + label->Width() + 5 : m_rgbEdits[0]->Left();
        m_rgbEdits[i] = AddEdit(editLeft, editTop, 255, 200, true);
        if (i == 0)
            hueColumn = m_rgbEdits[0]->Left() + m_rgbEdits[0]->Width() + 5;
        TskSkinStdLabel* hslLabel = AddLabel(hueColumn, editTop + 2, kHslCaptions[i]);
        const int hslLeft = i == 0 ? hslLabel->Left() + hslLabel->Width() + 5 : m_hslEdits[0]->Left();
        m_hslEdits[i] = AddEdit(hslLeft, editTop, kHslMax[i], kHslPopup[i], false);
        editTop += m_rgbEdits[i]->Height() + 10;
    }

    m_viewer = new TskColorViewer(form);
    m_viewer->SetParent(form);
    const int viewerLeft = m_hslEdits[0]->Left() + m_hslEdits[0]->Width() + 5;
    const int side = hostLeft + kSize - viewerLeft;
    m_viewer->SetBounds(viewerLeft, 5 + kSize + 10, side, side);

    const int buttonTop = m_hslEdits[2]->Top() + m_hslEdits[2]->Height() + 15;
    const auto addButton = [&](int left, int width, const String& caption) {
        auto* button = new TskSkinButton(form);
        button->SetParent(form);
        button->SetDefaultHeight(25);
        button->SetDefaultFont(m_defaultButtonFont.get());
        button->SetUseSkinFont(m_useSkinFont);
        button->SetSkinDataName(m_buttonSkinDataName);
        button->SetSkinData(CtrlSkinData());
        button->SetBounds(left, buttonTop, width, 25);
        button->SetCaption(caption);
        return button;
    };
    // The add button sits under the custom colours it fills; OK and Cancel close the window at the
    // right, where every dialog of the system has them.
    m_addButton = addButton(5, m_customGrid->Width(), Text(L"ADDCUSTOMCOLORBUTTON_CAP", L"Add to Custom Colors"));
    const int rightEdge = hostLeft + kSize;
    m_okButton = addButton(rightEdge - 70 - 10 - 70, 70, Text(L"MSG_BTN_OK", L"OK"));
    m_okButton->SetModalResult(mrOk);
    m_okButton->SetDefault(true);
    m_cancelButton = addButton(rightEdge - 70, 70, Text(L"MSG_BTN_CANCEL", L"Cancel"));
    m_cancelButton->SetModalResult(mrCancel);
    m_cancelButton->SetCancel(true);
    m_addButton->OnClick = [this](TObject* sender) { AddCustomClick(sender); };
    form->SetClientHeight(m_addButton->Top() + m_addButton->Height() + 10);

    DrawPicture();
    // A system colour (clBtnFace and the like) names an entry of the user's scheme: the window
    // shows, and OK returns, the colour that entry has now, never the index read as bytes.
    const TColor start = MakeColor(SplitResolvedColor(m_color, ColorToRGB));
    m_viewer->SetColorValue(start);
    m_basicGrid->SetColorValue(start);
    GridChange(start);
}

void TskSkinColorDialog::ShowModel(TSource source)
{
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    const TRGBBytes rgb = m_model.RGBBytes();
    m_viewer->SetColorValue(MakeColor(rgb));
    if (source != TSource::RgbEdits) {
        m_rgbEdits[0]->SetValue(rgb.red);
        m_rgbEdits[1]->SetValue(rgb.green);
        m_rgbEdits[2]->SetValue(rgb.blue);
    }
    if (source != TSource::HslEdits) {
        const THSLReals hsl = m_model.HSL();
        m_hslEdits[0]->SetValue(HueDegrees(hsl.hue));
        m_hslEdits[1]->SetValue(static_cast<int>(Round(hsl.saturation * 100)));
        m_hslEdits[2]->SetValue(static_cast<int>(Round(hsl.lightness * 100)));
    }
    m_syncing = wasSyncing;
    ShowColourInPicture();
}

void TskSkinColorDialog::RgbEditChange(TObject*)
{
    if (m_syncing)
        return;
    m_model.SetRGB({static_cast<std::uint8_t>(m_rgbEdits[0]->Value()), static_cast<std::uint8_t>(m_rgbEdits[1]->Value()),
                    static_cast<std::uint8_t>(m_rgbEdits[2]->Value())});
    ShowModel(TSource::RgbEdits);
}

void TskSkinColorDialog::HslEditChange(TObject*)
{
    if (m_syncing)
        return;
    // The typed numbers are the colour: the hue stays as typed when only saturation or lightness
    // changes, even where the bytes could not tell it apart.
    m_model.SetHSL({m_hslEdits[0]->Value() / 360.0, m_hslEdits[1]->Value() / 100.0, m_hslEdits[2]->Value() / 100.0});
    ShowModel(TSource::HslEdits);
}

void TskSkinColorDialog::GridChange(TColor color)
{
    if (m_syncing)
        return;
    m_model.SetRGB(SplitColor(color));
    ShowModel(TSource::Grid);
}

void TskSkinColorDialog::AddCustomClick(TObject*) { m_customGrid->AddColor(m_viewer->ColorValue()); }

void TskSkinColorDialog::PictureMouse(TMouseButton button, TShiftState, int x, int y, bool down)
{
    if (down) {
        m_dragZone = InSquare(x, y, 0) ? 2 : InRingForHits(x, y, 0) ? 1 : 0;
        if (button != mbLeft)
            return;
    }
    if (m_dragZone == 0)
        return;
    const THSLReals now = m_model.HSL();
    THSLReals next = now;
    if (m_dragZone == 1) {
        const int degrees = RingHueAt(x, y, 0);
        if (degrees == HueDegrees(now.hue))
            return;
        next.hue = degrees / 360.0;
    } else {
        next = SquarePointColour(x, y, 0, now.hue);
        if (next.saturation == now.saturation && next.lightness == now.lightness)
            return;
    }
    m_model.SetHSL(next);
    ShowModel(TSource::Picture);
}

void TskSkinColorDialog::DrawPicture()
{
    TBitmap* bitmap = m_picture->Picture()->Bitmap();
    TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetMode(pmCopy);
    DrawPictureBackground(canvas);
    ::GdiFlush();
    m_keptPicture.PaintWhole(PixelRowsOf(bitmap), m_model.HSL());
    m_picture->Invalidate();
}

void TskSkinColorDialog::DrawPictureBackground(TCanvas* canvas)
{
    // Around the ring the picture shows what lies under it on the skinned window, when the skin
    // has a panel look to draw the window's face with.
    const bool skinned = CtrlSkinData() && !CtrlSkinData()->Empty() && CtrlSkinData()->GetControlIndex(L"panel") >= 0;
    if (skinned) {
        TBitmap under;
        under.SetSize(m_pictureHost->Width(), m_pictureHost->Height());
        DrawParentImage(m_pictureHost, under.Canvas());
        canvas->Draw(0, 0, &under);
        return;
    }
    canvas->Pen()->SetColor(clBtnFace);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({0, 0, kSize, kSize});
}

void TskSkinColorDialog::ShowColourInPicture()
{
    // The square is painted again only for another hue, the indicators turned over where they move.
    TBitmap* bitmap = m_picture->Picture()->Bitmap();
    ::GdiFlush();
    if (m_keptPicture.Show(PixelRowsOf(bitmap), m_model.HSL()))
        m_picture->Invalidate();
}
