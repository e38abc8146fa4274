// The skinned form's two glow layers: the first for objects without a menu, the second for objects
// that open one (its glow stays while the menu is open and goes when the menu closes).
#include "skin/form/SkinForm.h"

#include "skin/form/LayerManager.h"

#include <algorithm>

TskLayerManager* TskSkinForm::GlowLayer(TskGlowLayer layer) const
{
    return m_glowLayers[static_cast<std::size_t>(layer)];
}

void TskSkinForm::ShowGlowLayer(TskGlowLayer layer, TPoint screenPoint, int alpha, TBitmap* picture, TBitmap* mask)
{
    if (ComponentState().Contains(csDestroying))
        return;
    auto& manager = m_glowLayers[static_cast<std::size_t>(layer)];
    if (!manager)
        manager = new TskLayerManager(this);
    manager->Show(screenPoint.X, screenPoint.Y, picture, mask, static_cast<BYTE>(std::clamp(alpha, 0, 255)));
}

void TskSkinForm::HideGlowLayer(TskGlowLayer layer)
{
    if (TskLayerManager* manager = GlowLayer(layer); manager && manager->Shown())
        manager->Hide();
}

bool TskSkinForm::GlowLayerShown(TskGlowLayer layer) const
{
    const TskLayerManager* manager = GlowLayer(layer);
    return manager && manager->Shown();
}
