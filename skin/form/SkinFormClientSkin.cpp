// The client-painted skinned form: its roll-up to the skin's roll-up picture (the controls hidden
// meanwhile), the client size the skin's picture asks for, and the controls placed into the skin's
// named areas.
#include "skin/form/SkinForm.h"

#include "skin/form/ActiveSkinObject.h"
#include "skin/form/SkinData.h"
#include "skin/pixels/SkinGeometry.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/objects/PropertyRegistry.h"
#include "toolkit/objects/Timer.h"
#include "toolkit/controls/WinControl.h"

#include <algorithm>
#include <vector>

// ---- roll-up -----------------------------------------------------------------------------------------

void TskSkinForm::SetTrackingTimers(bool on)
{
    m_mouseTimer->SetEnabled(on);
    m_morphTimer->SetEnabled(on);
}

void TskSkinForm::RollUpClient()
{
    if (!m_skinned)
        return;
    TBitmap* rollUp = m_skinData->RollUpPicture();
    const TskFormInfo& info = m_skinData->FormInfo();
    const bool widens = info.rollupleftpoint.X < info.rolluprightpoint.X;
    const int height = rollUp->Height();
    const int width = widens ? m_form->Width() : rollUp->Width();
    const int dx = widens ? width - rollUp->Width() : 0;
    for (const auto& object : m_objects)
        if (object->RollUp)
            object->ObjectRect = RollUpObjectRect(object->SkinRect, info.rollupleftpoint.X, info.rolluprightpoint.X, dx);
    const auto watch = ObjectsWatch();
    TestActiveObject(-1, -1, true);
    // A leave handler that changed the skin has rolled the form up or down as the new skin says, with
    // sizes of its own; one that freed the form left nothing to roll.
    if (watch.expired())
        return;
    SetTrackingTimers(false);
    if (m_rolledUpHidden.empty()) {
        for (int i = 0; i < m_form->ControlCount(); ++i) {
            TControl* control = m_form->Controls(i);
            if (!control->Visible())
                continue;
            control->FreeNotification(this);
            m_rolledUpHidden.push_back(control);
            control->SetVisible(false);
        }
    }
    if (IsStretchedSkin())
        m_form->SetHeight(height);
    else
        m_form->SetBounds(m_form->Left(), m_form->Top(), width, height);
    SetRollUpRegion();
    if (m_form->HandleAllocated())
        m_form->Repaint();
    SetTrackingTimers(true);
}

void TskSkinForm::RollDownClient()
{
    // A skin changed by the leave handler does not bring the hidden controls back: that stays ours.
    const auto alive = LifeWatch();
    TestActiveObject(-1, -1, false);
    if (alive.expired())
        return;
    SetTrackingTimers(false);
    // Swapped out first: showing a control may reach back here.
    std::vector<TControl*> hidden;
    hidden.swap(m_rolledUpHidden);
    for (TControl* control : hidden)
        control->SetVisible(true);
    if (IsStretchedSkin() && m_heightBeforeRollUp > 0)
        m_form->SetHeight(m_heightBeforeRollUp);
    FitClientToSkin();
    // The size may be the roll-up's own: the full shape and layout come back all the same.
    ApplySize(IsStretchedSkin());
    SetTrackingTimers(true);
}

void TskSkinForm::FitClientToSkin()
{
    if (!m_skinned || m_supportNCArea)
        return;
    TBitmap* picture = m_skinData->Picture();
    if (IsStretchedSkin()) {
        if (m_minWidth > 0 && m_minHeight > 0)
            return;
        if (m_form->ClientWidth() < picture->Width())
            m_form->SetClientWidth(picture->Width());
        if (m_form->ClientHeight() < picture->Height())
            m_form->SetClientHeight(picture->Height());
    } else {
        m_form->SetClientWidth(picture->Width());
        m_form->SetClientHeight(picture->Height());
        m_sizeable = false;
    }
}

// The client-painted steps of a skin application, after the objects and the layout are made.
void TskSkinForm::ApplyClientSkin()
{
    if (m_rolledUp && m_skinData->RollUpPicture()->Empty()) {
        m_rolledUp = false;
        RollDownClient();
    } else if (!m_rolledUp) {
        FitClientToSkin();
    }
    if (m_rolledUp)
        RollUpClient();
    CollectAreaControls();
    ArrangeAreaControls();
}

// ---- skin areas ---------------------------------------------------------------------------------------

namespace {

// The skinned control bases, which live above the skin engine, publish the area they lie in as
// AreaName; other controls have none.
String AreaNameOf(const TControl* control)
{
    const TPropInfo* info = GetPropInfo(control, L"AreaName");
    return info && info->Kind == tkString ? GetStrProp(control, L"AreaName") : String();
}

}  // namespace

TRect TskSkinForm::GetSkinAreaRect(const String& name) const
{
    if (!m_skinData || m_skinData->Empty())
        return {};
    const int index = m_skinData->GetAreaIndex(name);
    if (index < 0 || index >= static_cast<int>(m_skinData->AreaList().size()))
        return {};
    return m_skinData->AreaList()[static_cast<std::size_t>(index)]->AreaRect;
}

void TskSkinForm::AddAreaControl(const String& name, TControl* control)
{
    const TRect area = GetSkinAreaRect(name);
    if (IsNullRect(area))
        return;
    control->SetAlign(alNone);
    control->FreeNotification(this);
    m_areaControls.push_back({control, area});
}

void TskSkinForm::CollectAreaControls()
{
    m_areaControls.clear();
    for (int i = 0; i < m_form->ControlCount(); ++i) {
        TControl* control = m_form->Controls(i);
        if (const String area = AreaNameOf(control); !area.empty())
            AddAreaControl(area, control);
    }
}

void TskSkinForm::ArrangeAreaControls()
{
    const bool stretched = IsStretchedSkin();
    for (const TskAreaControl& record : m_areaControls) {
        const TRect r = stretched ? MapSkinRect(record.Area) : record.Area;
        record.Control->SetBounds(r.Left, r.Top, RectWidth(r), RectHeight(r));
        if (auto* container = dynamic_cast<TWinControl*>(record.Control))
            container->Realign();
    }
}

// The free notifications of the controls stay until either side goes: a control that goes is simply
// forgotten here.
void TskSkinForm::ForgetControl(TComponent* component)
{
    std::erase_if(m_areaControls, [&](const TskAreaControl& record) { return record.Control == component; });
    std::erase(m_rolledUpHidden, component);
}
