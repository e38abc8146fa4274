#include "skin/form/SkinBroadcastOrder.h"

#include <algorithm>

std::vector<std::uintptr_t> SkinBroadcastOrder(const std::vector<TskBroadcastForm>& forms,
                                               const TskBroadcastSettings& settings)
{
    std::vector<std::uintptr_t> order;
    const bool ownerFirst = settings.OwnerForm != 0 && !settings.ShowLayeredBorders;
    if (ownerFirst)
        order.push_back(settings.OwnerForm);

    std::vector<std::uintptr_t> rest;
    for (const TskBroadcastForm& form : forms) {
        if (form.ClassName == L"TskFormLayerWindow" || (ownerFirst && form.Window == settings.OwnerForm))
            continue;
        rest.push_back(form.Window);
    }
    if (settings.ShowLayeredBorders && settings.HasLayerFrame)
        std::reverse(rest.begin(), rest.end());
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}
