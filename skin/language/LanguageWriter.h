#pragma once
// The translators' reverse: a language file written from forms as they stand, with exactly the
// keys their translators read. The programs' English file is made this way from their forms.
#include "toolkit/objects/Classes.h"

#include "rtl/Strings.h"

#include <vector>

// Appends "[<form class>]" and one "<name>.<path>=<value>" line per non-empty text of the form
// and of its named components, in the order a translator sets them. An empty text is left out:
// an empty value would blank that text in any language that lacks its own.
void WriteFormSection(TComponent* form, TStrings& lines);

// A whole file: [Info] naming the language, then one section per form. Text the ANSI code page
// cannot hold is saved as UTF-8 with a byte-order mark, which the reader takes too.
void SaveLanguageFile(const String& fileName, const String& language, const std::vector<TComponent*>& forms);
