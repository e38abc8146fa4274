#pragma once
// A windowed control that paints nothing, not even its background: another party (the colour dialog's
// picture) draws onto its window and what it drew stays.
#include "toolkit/controls/CustomControl.h"

class TskEmptyControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override {}
};
