#pragma once
// A component's pointer to another component that it does not own: the free notification follows
// the pointer, so the holder hears (Notification, opRemove) when the other one goes and can clear it.
#include "toolkit/objects/Classes.h"

// Points `field` of `holder` at `value`; false when it pointed there already.
template <typename T>
bool SetComponentReference(TComponent* holder, T*& field, T* value)
{
    if (field == value)
        return false;
    if (field)
        field->RemoveFreeNotification(holder);
    field = value;
    if (field)
        field->FreeNotification(holder);
    return true;
}
