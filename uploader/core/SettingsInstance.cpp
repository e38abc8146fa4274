#include "uploader/core/SettingsInstance.h"

#include "apptools/DmDebug.h"
#include "apptools/FileReplace.h"
#include "apptools/SPTools.h"

#include <windows.h>

TKitSettingsLocations SystemSettingsLocations()
{
    TKitSettingsLocations locations;
    locations.ProgramFolder = GetLongFileName(GetExeDirectory());
    locations.ExeFileName = GetExeFileName();
    locations.UserAppData = GetUserShellFolder(L"AppData");
    locations.CommonAppData = GetCommonShellFolder(L"Common AppData");
    locations.CanWriteFolder = [](const String& folder) { return HasFileAccess(GENERIC_WRITE, folder); };
    locations.Log = [](const String& text, const String& tag) { GetDmDebugger()->TraceMsgWithTag(text, tag); };
    locations.WriteFile = &WriteFileReplacing;
    return locations;
}

TKitSettings* SettingsInstance(const String& fileName)
{
    if (TKitSettings* existing = ExistingSettingsInstance())
        return existing;
    return CreateSettingsInstance(fileName, SystemSettingsLocations());
}
