#pragma once
// What the skinned form asks of its status bar. The status bar lives above the skin engine (among
// the skinned controls), so the form reaches it through this interface, which the bar implements.
#include "toolkit/objects/Classes.h"

class TskFormStatusBar {
public:
    // The bar as a component, so that the form hears when it goes.
    virtual TComponent* StatusBarComponent() = 0;
    // The size grip is wanted.
    virtual bool SizeGrip() const = 0;
    // The form's gate on the grip: off while the form is maximized, on again when it is restored.
    virtual void SetSizeGripEnabled(bool value) = 0;

protected:
    ~TskFormStatusBar() = default;
};
