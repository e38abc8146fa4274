#pragma once
// The texts of one component that a translation sets, found through the published-property
// registry, in the order the translators set them: the component's properties sorted by name;
// a string property (but never its Name); a list declared exactly "TStrings" as its whole text; a
// collection's items by index, each item's string properties sorted by name. The language writer
// walks the same texts, so every text it writes is one a translator reads back.
#include "toolkit/objects/Classes.h"

#include "rtl/Object.h"
#include "rtl/String.h"

#include <functional>

struct TTranslatableText {
    // The key's part after the component's name and ".": "Caption", "Items", "Columns[2].Caption".
    String Path;
    std::function<String()> Get;
    std::function<void(const String&)> Set;
};

// Calls `visit` with each writable text of `component`; the property list is read again before
// each property, so a setter that changes another property's object does not leave a stale one.
void ForEachTranslatableText(TObject* component, const std::function<void(const TTranslatableText&)>& visit);

// Calls `visit` with the form and then each named component the form owns directly, in its list
// order; the translation components themselves are left out.
void ForEachTranslatedComponent(TComponent* form, const std::function<void(TComponent*)>& visit);
