#include "skin/controls/SkinTabSheet.h"

#include "skin/controls/SkinControlSupport.h"
#include "skin/controls/SkinPageControl.h"
#include "skin/controls/SkinTabPictures.h"
#include "skin/pixels/GdiGeometry.h"
#include "skin/form/SkinData.h"
#include "skin/form/SkinForm.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/objects/PropertyRegistry.h"

namespace {

void PublishSkinTabSheet(TPublisher<TskSkinCustomTabSheet>& p)
{
    p.Property(L"WallPaper", L"TBitmap", &TskSkinCustomTabSheet::WallPaper, &TskSkinCustomTabSheet::SetWallPaper);
}

}  // namespace

TskSkinCustomTabSheet::TskSkinCustomTabSheet(TComponent* owner)
    : TTabSheet(owner), m_wallPaper(std::make_unique<TBitmap>())
{
    PublishProperties<TskSkinCustomTabSheet, TTabSheet>(&PublishSkinTabSheet);
    SetAlign(alClient);
    SetControlStyle(ControlStyle() | csAcceptsControls | csNoDesignVisible);
    SetVisible(false);
}

TskSkinCustomTabSheet::~TskSkinCustomTabSheet()
{
    BeginDestroy();
    SetPageControl(nullptr);
}

TskSkinTabSheet::TskSkinTabSheet(TComponent* owner) : TskSkinCustomTabSheet(owner)
{
    PublishProperties<TskSkinTabSheet, TskSkinCustomTabSheet>([](TPublisher<TskSkinTabSheet>&) {});
}

void TskSkinCustomTabSheet::SetWallPaper(TBitmap* value)
{
    m_wallPaper->Assign(value);
    if (ComponentState().Contains(csDesigning))
        Repaint();
}

void TskSkinCustomTabSheet::CreateParams(TCreateParams& params)
{
    TTabSheet::CreateParams(params);
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

TskSkinPageControl* TskSkinCustomTabSheet::SkinPageControl() const
{
    return dynamic_cast<TskSkinPageControl*>(PageControl());
}

void TskSkinCustomTabSheet::NotifyChildrenBkgndChanged()
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(Controls(i)))
            child->Perform(WM_SKINBKGND_CHANGED, 0, 0);
}

void TskSkinCustomTabSheet::PaintBackground(HDC dc)
{
    if (Width() <= 0 || Height() <= 0 || !Parent())
        return;
    TskSkinPageControl* pageControl = SkinPageControl();
    if (pageControl)
        pageControl->LoadSkinEntry();
    TCanvas canvas;
    canvas.SetHandle(dc);
    const RECT sheet{0, 0, Width(), Height()};
    if (!m_wallPaper->Empty()) {
        TileOver(&canvas, sheet, m_wallPaper.get(), {0, 0, m_wallPaper->Width(), m_wallPaper->Height()});
    } else if (!pageControl || pageControl->SkinIndex() == -1) {
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(sheet);
    } else {
        const TskTabSkin& s = pageControl->TabSkin();
        if (TBitmap* background = SkinPictureAt(pageControl->SkinData(), s.BGPictureIndex)) {
            DrawSkinBackgroundPicture(&canvas, background, sheet, s.StretchEffect, s.StretchType, {Width(), Height()});
        } else {
            // The client part of the tab picture, stretched to the whole control's size so that the
            // sheet shows its top-left part.
            TBitmap client;
            s.CopyClientPart(&client);
            DrawSkinBackgroundPicture(&canvas, &client, sheet, s.StretchEffect, s.StretchType,
                                      {pageControl->Width(), pageControl->Height()});
        }
    }
    canvas.SetHandle(nullptr);
}

void TskSkinCustomTabSheet::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(message.WParam));
        message.Result = 1;
        return;
    case WM_SIZE: {
        TTabSheet::WndProc(message);
        Repaint();
        TskSkinPageControl* pageControl = SkinPageControl();
        if (pageControl && pageControl->SkinData() && !pageControl->SkinData()->Empty() &&
            pageControl->SkinIndex() != -1 && pageControl->TabSkin().StretchEffect)
            NotifyChildrenBkgndChanged();
        return;
    }
    case WM_SKIN_PAINT_TO_DC:
        message.Result = kSkinPaintToDCDone;
        return;
    }
    TTabSheet::WndProc(message);
}
