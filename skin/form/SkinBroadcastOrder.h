#pragma once
// Which forms hear a skin message, and in what order: every form of the process, hidden ones too,
// but the layered border pieces ("TskFormLayerWindow"). With layered borders off, the owner form (when
// the container belongs to one) hears it first; with them on and a skin that has a layer frame, the
// forms hear it from the last of the form list to the first.
#include "rtl/String.h"

#include <cstdint>
#include <vector>

struct TskBroadcastForm {
    std::uintptr_t Window = 0;  // an opaque handle: only compared and returned
    String ClassName;
};

struct TskBroadcastSettings {
    std::uintptr_t OwnerForm = 0;  // 0 when the container's owner is no form
    bool ShowLayeredBorders = true;
    bool HasLayerFrame = false;
};

// The windows to send to, in sending order; forms is the process's form list in its order.
std::vector<std::uintptr_t> SkinBroadcastOrder(const std::vector<TskBroadcastForm>& forms,
                                               const TskBroadcastSettings& settings);
