#pragma once
// A control that a client-painted skinned form places into a named area of its skin (SKINAREAS).
// The skinned control bases live above the skin engine and implement this; the form finds them
// among its children through it.
#include "rtl/String.h"

class TskSkinAreaControl {
public:
    // The skin area the control lies in; empty: the form's layout places it.
    virtual const String& AreaName() const = 0;

protected:
    ~TskSkinAreaControl() = default;
};
