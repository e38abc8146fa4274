// The control walk of a skin change: every control of the form (at any depth) linked to the skin data
// that changes drops its skin entry before the load and takes the new skin after it.
#include "skin/form/SkinControlWalk.h"
#include "skin/form/SkinForm.h"

#include "toolkit/controls/WinControl.h"

namespace {

bool Linked(TskSkinWalkedControl* walked, TskSkinData* data)
{
    return walked && (!data || walked->WalkedSkinData() == data);
}

}  // namespace

void TskSkinForm::ResetControlsSkin(TskSkinData* data, TControl* control)
{
    if (auto* walked = dynamic_cast<TskSkinWalkedControl*>(control); Linked(walked, data))
        walked->WalkResetSkin();
    if (auto* container = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < container->ControlCount(); ++i)
            ResetControlsSkin(data, container->Controls(i));
}

void TskSkinForm::UpdateControlsSkin(TskSkinData* data, TControl* control)
{
    if (auto* walked = dynamic_cast<TskSkinWalkedControl*>(control); Linked(walked, data))
        walked->WalkApplySkin();
}

void TskSkinForm::ApplyControlsSkin(TskSkinData* data, TControl* control)
{
    UpdateControlsSkin(data, control);
    auto* container = dynamic_cast<TWinControl*>(control);
    if (!container)
        return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (dynamic_cast<TWinControl*>(child))
            ApplyControlsSkin(data, child);
        else
            UpdateControlsSkin(data, child);
    }
}
