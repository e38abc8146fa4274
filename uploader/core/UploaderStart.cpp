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

void ReportRefusedCommandLine(const String& message)
{
    const std::string text = "Clipferry: " + StringToUtf8(message) + "\n";
    HANDLE output = ::GetStdHandle(STD_ERROR_HANDLE);
    HANDLE console = INVALID_HANDLE_VALUE;
    if ((output == nullptr || output == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        console = ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        output = console;
    }
    if (output != nullptr && output != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    if (console != INVALID_HANDLE_VALUE)
        ::CloseHandle(console);
}
