#pragma once
// What the skinned form asks of the hint component that shows its objects' hints. The skinned hint
// lives above the skin engine (among the skinned controls), so the form reaches it through this
// interface, which the hint component implements.
#include "rtl/String.h"
#include "toolkit/objects/Classes.h"

class TskFormObjectHint {
public:
    // The hint as a component, so that the form hears when it goes.
    virtual TComponent* ObjectHintComponent() = 0;
    // Shows text below the cursor after the application's hint pause.
    virtual void ShowHintAtCursor(const String& text) = 0;
    // Hides the hint at once (and drops one still waiting to show).
    virtual void HideHint() = 0;

protected:
    ~TskFormObjectHint() = default;
};
