// The skinned form's side of its layered border: made with the first skin that has one, shown,
// hidden, moved and re-alpha'd from the form's window procedure.
#include "skin/form/FormLayerBorder.h"
#include "skin/form/SkinForm.h"

#include "toolkit/forms/Application.h"
#include "toolkit/forms/Screen.h"

namespace {

// The first shown form that stays on top of the others.
TForm* FindStayOnTopForm()
{
    if (!Screen)
        return nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* form = Screen->Forms(i);
        if (form->FormStyle() == fsStayOnTop && form->Visible() && form->HandleAllocated())
            return form;
    }
    return nullptr;
}

}  // namespace

TskFormLayerBorder* TskSkinForm::LayerBorderNeeded()
{
    if (!m_layerBorder)
        m_layerBorder = std::make_unique<TskFormLayerBorder>(this);
    return m_layerBorder.get();
}

bool TskSkinForm::LayerBorderShown() const { return m_layerBorder && m_layerBorder->Shown(); }

TskBorderExtents TskSkinForm::LayerBorderExtents() const
{
    return m_layerBorder ? m_layerBorder->Extents() : TskBorderExtents{};
}

void TskSkinForm::ShowLayerBorder(int alpha)
{
    if (!CanShowLayerBorder())
        return;
    TskFormLayerBorder* border = LayerBorderNeeded();
    if (!border->HasLayerFrame())
        border->SetSkin(m_skinData, m_form);
    border->SetActive(alpha == 0 || IsFormActive() || m_formActive, false);
    border->SetAlphaScale(alpha, false);
    border->Show();
}

void TskSkinForm::HideLayerBorder()
{
    if (m_layerBorder && m_layerBorder->Shown())
        m_layerBorder->Hide();
}

void TskSkinForm::SetLayerBorderAlpha(int alpha)
{
    if (!LayerBorderShown())
        return;
    m_layerBorder->SetActive(m_formActive, false);
    m_layerBorder->SetAlphaScale(alpha, true);
}

void TskSkinForm::TakeLayerBorderSkin()
{
    if (m_layerBorder || CanShowLayerBorder())
        LayerBorderNeeded()->SetSkin(m_skinData, m_form);
}

void TskSkinForm::LayerBorderFollowSize()
{
    if (!LayerBorderShown())
        return;
    if (m_sizedThroughFrame)
        m_layerBorder->UpdateForBounds(m_form->Left(), m_form->Top(), m_form->Width(), m_form->Height());
    else
        m_layerBorder->Update();
}

void TskSkinForm::LayerBorderFollowMove(const WINDOWPOS& position)
{
    if (!LayerBorderShown() || m_sizedThroughFrame || (position.flags & SWP_NOMOVE))
        return;
    m_lastPos = {position.x, position.y};
    if (m_inSizeMove && !(position.flags & SWP_NOSIZE))
        m_layerBorder->UpdateForBounds(position.x, position.y, position.cx, position.cy);
    else
        m_layerBorder->MoveTo(position.x, position.y);
    m_lastLayerPos = m_lastPos;
}

bool TskSkinForm::LayerBorderMayShow() const
{
    return m_form->Visible() || m_form->Tag() == kBringForwardTag;
}

void TskSkinForm::LayerBorderActivation(bool active)
{
    if (!m_layerBorder)
        return;
    if (m_form->Visible()) {
        if (CanShowLayerBorder())
            m_layerBorder->SetActive(active, true);
    } else if (m_form->Tag() != kBringForwardTag) {
        HideLayerBorder();
    }
}

void TskSkinForm::BringForward()
{
    if (m_form->Tag() != kBringForwardTag)
        return;
    if (CanShowLayerBorder()) {
        if (TForm* main = Application ? Application->MainForm() : nullptr; main && main->HandleAllocated())
            ::SetForegroundWindow(main->Handle());
        if (TForm* onTop = FindStayOnTopForm())
            ::SetForegroundWindow(onTop->Handle());
    }
    m_form->SetTag(0);
}

void TskSkinForm::LayerBordersSwitched()
{
    if (CanShowLayerBorder() && m_form->Visible()) {
        if (!LayerBorderShown()) {
            ShowLayerBorder(255);
            m_form->Show();
        }
    } else {
        HideLayerBorder();
    }
}
