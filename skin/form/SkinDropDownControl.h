#pragma once
// The skinned edits and combo boxes, which live above the skin engine and may have a drop-down open.
// A click or a move on a skinned MDI main form sends each of them CM_CANCELMODE, so that a drop-down
// does not stay open over a child; the form finds them among its components through this marker.
class TskDropDownControl {
protected:
    virtual ~TskDropDownControl() = default;
};
