#include "uploader/core/UploaderStart.h"

#include "apptools/DmDebug.h"
#include "apptools/SPTools.h"
#include "rtl/FileSystem.h"
#include "uploader/core/SettingsInstance.h"

#include <windows.h>

TCommandLineVerdict PrepareUploadJob(const String& commandLine)
{
    GetDmDebugger()->SetActive(false);
    SettingsInstance(L"cfy.dat");
    TYTRec& record = YTRec();
    InitJobDefaults(record, GetExeDirectory());
    const bool flagFileExists = FileExists(FlagFileName(GetExeFileName()));
    return ParseCommandLine(SplitCommandLine(commandLine), flagFileExists, record);
}
