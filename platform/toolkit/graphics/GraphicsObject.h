#pragma once
// The common base of the drawing tools (TFont, TPen, TBrush): each owns one GDI object that it
// makes on demand from its properties and tells its owner (usually a canvas) of every change.
#include "rtl/Event.h"
#include "rtl/Object.h"

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    // The owner's handler runs before the old GDI object is deleted, so a canvas can still take it
    // out of its device context: a selected object cannot be deleted and would leak.
    void Changed(bool handleStale);

    // True once a property that the GDI object reflects has changed since it was made.
    mutable bool m_handleStale = false;
};
