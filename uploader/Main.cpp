// Clipferry's entry point. It prepares the upload job from the command line first: a refused
// command line, or a mode the program cannot upload in, ends the program with a message box before
// its window exists. Then the main form runs until it closes.
#include "apptools/SPTools.h"
#include "rtl/Exceptions.h"
#include "toolkit/forms/Application.h"
#include "uploader/core/CFYRec.h"
#include "uploader/core/UploaderStart.h"
#include "uploader/forms/CFYMainForm.h"
#include "uploader/upload/MainFormRules.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    constexpr int kRefusedExitCode = 2;
    constexpr int kStartFailedExitCode = 1;
    try {
        const TCommandLineVerdict verdict = PrepareUploadJob(::GetCommandLineW());
        if (!verdict.Accepted) {
            ShowStartFailure(L"Clipferry", verdict.Message);
            return kRefusedExitCode;
        }
        // An unknown mode would open a form whose Upload does nothing: refused like a bad line.
        if (!IsKnownUploadMode(YTRec().UploadMode)) {
            ShowStartFailure(L"Clipferry", L"\"-m\" " + std::to_wstring(YTRec().UploadMode) +
                                                   L" is no upload mode (0 video, 1 photo).");
            return kRefusedExitCode;
        }
    } catch (const Exception& error) {
        ShowStartFailure(L"Clipferry", error.Message());
        return kStartFailedExitCode;
    }

    Application->Initialize();
    try {
        Application->CreateForm<TCFY_MainForm>();
    } catch (const Exception& error) {
        ShowStartFailure(L"Clipferry", L"Clipferry cannot start: " + error.Message());
        Application->DestroyComponents();
        return kStartFailedExitCode;
    }
    Application->Run();
    // The forms go here, while everything they reach on their way out still lives: what the program
    // made on first use during the run is destroyed after main, before the application object.
    Application->DestroyComponents();
    return 0;
}
