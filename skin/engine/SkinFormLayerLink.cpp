// The skinned form's side of its layered border.
#include "skin/engine/SkinForm.h"

bool TskSkinForm::LayerBorderShown() const { return false; }
TskBorderExtents TskSkinForm::LayerBorderExtents() const { return {}; }
void TskSkinForm::ShowLayerBorder(int) {}
void TskSkinForm::HideLayerBorder() {}
void TskSkinForm::SetLayerBorderAlpha(int) {}
