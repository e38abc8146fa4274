#pragma once
// The password a mode remembers. It is protected for the current user by the system's data
// protection (so only that user, on that machine, reads it back) and kept in that user's part of the
// registry, never in the settings file, which may live in a folder every user of the machine reads.
// A password an older version kept scrambled in the settings is read once, moved here and blanked.
#include "rtl/String.h"

class TKitSettings;

class TRememberedPassword {
public:
    // `name` is the setting's name (mode prefix + "Uploader.PassWord"); the registry key is
    // HKEY_CURRENT_USER\Software\ + the setting "App.RegPath" ("Clipferry" when empty).
    TRememberedPassword(TKitSettings& settings, const String& name);

    // Empty when nothing is remembered or it cannot be read back (another user's, a broken value).
    String Read() const;
    // An empty password forgets the remembered one.
    void Write(const String& password) const;

private:
    String RegistryKey() const;

    TKitSettings& m_settings;
    String m_name;
};
