#include "toolkit/graphics/GraphicsObject.h"

void TGraphicsObject::Changed(bool handleStale)
{
    if (handleStale)
        m_handleStale = true;
    if (OnChange)
        OnChange(this);
}
