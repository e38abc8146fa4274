#pragma once
// Text rules of the embedded browser: the captions of the dialogs the control opens, the user
// agent it is given through the registry, and what counts as an address in a page's code.
#include "rtl/String.h"

// The caption without "Microsoft " and with "Internet Explorer" replaced by `newCaption`.
String ReplaceDialogCaption(const String& caption, const String& newCaption);
// Whether `text` contains `word`, letter case ignored.
bool ContainsNoCase(const String& text, const String& word);
// The name of the value that carries `userAgent` under the shared "Post Platform" key.
String RegistryUserAgentValue(const String& userAgent);
// A line that is an address to navigate to ("http", "www.", "ftp:", "file" or "about:" at its start)
// rather than a page's code.
bool IsNavigableCodeLine(const String& line);
