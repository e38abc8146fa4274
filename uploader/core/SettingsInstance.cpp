#include "uploader/core/SettingsInstance.h"

#include "apptools/DmDebug.h"
#include "apptools/FileReplace.h"
#include "apptools/SPTools.h"
#include "rtl/Exceptions.h"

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
    // Raises with the system's reason alone: the settings' message names the file itself.
    locations.WriteFile = [](const String& fileName, const std::string& bytes) {
        if (const String reason = TryWriteFileReplacing(fileName, bytes); !reason.empty())
            throw EWriteError(reason);
    };
    locations.CanReplaceFile = &CanReplaceFile;
    return locations;
}

TKitSettings* SettingsInstance(const String& fileName)
{
    if (TKitSettings* existing = ExistingSettingsInstance())
        return existing;
    return CreateSettingsInstance(fileName, SystemSettingsLocations());
}
