#pragma once
// Clipferry's settings object on the running system: the program's folder, the shell folders and
// the real access check.
#include "uploader/core/KitSettings.h"

// The first call creates the object with `fileName` ("cfy.dat" at start-up); later calls return it
// whatever they pass.
TKitSettings* SettingsInstance(const String& fileName = String());

TKitSettingsLocations SystemSettingsLocations();
