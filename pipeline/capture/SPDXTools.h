#pragma once
// A codec filter's configuration as text: its persistent state (IPersistStream) written as hex
// digits, as the user settings keep it, and read back into a filter of the same class.
#include "rtl/String.h"
#include "rtl/Stream.h"

#include <windows.h>
#include <unknwn.h>

// The object writes or reads at the stream's current position.
HRESULT SaveObjectStateToStream(IUnknown* object, TStream& stream);
HRESULT LoadObjectStateFromStream(IUnknown* object, TStream& stream);
// `text` is empty unless the state was saved.
HRESULT SaveObjectStateToHex(IUnknown* object, String& text);
// Two digits a byte, either case, high digit first; a trailing odd digit is ignored. A text with
// anything but hex digits loads nothing and answers E_INVALIDARG.
HRESULT LoadObjectStateFromHex(IUnknown* object, const String& text);
