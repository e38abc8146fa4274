#pragma once
// The client part of the query the program sends with a named address: who asks, in which
// language, how often it ran, its version and the system's, and the channel it came through.
// Portable: the caller gathers the fields from the settings and the system.
#include "rtl/String.h"

struct TServerQueryFields {
    int Seconds = 0;       // of the current time
    int Milliseconds = 0;
    String ProductId;      // "App.PID", or "App.MagicWord" when that is empty
    String Language;
    int StartCount = 0;
    unsigned PackedVersion = 0;  // 8 bits per part
    int SubVersion = 0;
    String WindowsVersion;  // major "_" minor "_" service-pack text
    int SystemLanguage = 0;
    String ChannelHex;      // the channel's bytes as upper-case hexadecimal text
};

// "sszzz&PID=...&LANG=...&RUNTIME=...&VER=XXXXXXXX&SVER=...&WVER=...&WLANG=...&CHL=...", every
// value form-encoded.
String BuildServerQueryText(const TServerQueryFields& fields);

// A channel as the registry holds it: double quotes removed and only its last path component.
String ChannelName(const String& registryValue);
