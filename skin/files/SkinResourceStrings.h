#pragma once
// The texts the skinning library draws itself (system-menu captions, caption-button hints, edit-menu
// entries, message-box buttons and captions, dialog labels) as NAME=text lines with English defaults.
// A program replaces them with a language's texts; a name without a line reads as an empty text.
#include "rtl/String.h"

class TStrings;

// Appends the default lines, in their English texts.
void AddDefaultResourceStrings(TStrings& lines);
// The text after the first "=" of the first line whose name equals name without regard to case.
String FindResourceString(const TStrings& lines, const String& name);
