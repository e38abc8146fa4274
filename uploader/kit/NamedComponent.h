#pragma once
// Forms built in code make each component under the name the language files address it by.
#include "toolkit/objects/Classes.h"

template <typename T>
T* NamedComponent(TComponent* owner, const wchar_t* name)
{
    auto* component = new T(owner);
    component->SetName(name);
    return component;
}

// A control made under its name inside `parent`.
template <typename T>
T* NamedControl(TComponent* owner, TWinControl* parent, const wchar_t* name)
{
    auto* control = NamedComponent<T>(owner, name);
    control->SetParent(parent);
    return control;
}
