#include "recorder/RunMain.h"

#include "apptools/SPTools.h"
#include "apptools/Settings.h"
#include "recorder/EngineWnd.h"
#include "recorder/Instances.h"
#include "recorder/forms/MainForm.h"
#include "recorder/RecorderMessages.h"
#include "recorder/core/CommandSwitches.h"
#include "rtl/Exceptions.h"
#include "toolkit/forms/Application.h"

#include <windows.h>
#include <cstdlib>

#include <vector>

namespace {

// The run-time library split the command line before the program began (its rules agree with the
// shell's splitter for switches and paths): asking the shell again would load it, and what it brings,
// before the window shows.
std::vector<std::wstring> CommandLineArguments()
{
    std::vector<std::wstring> arguments;
    if (__wargv)
        for (int i = 1; i < __argc; ++i)
            arguments.emplace_back(__wargv[i]);
    return arguments;
}

// Frees the settings object on every way out of RunMain.
struct TSettingsLife {
    TSettingsLife() { CreateSettings(); }
    ~TSettingsLife() { FreeSettings(); }
};

constexpr int kStartFailedExitCode = 1;

int RunFirstInstance(bool autorun)
{
    Application->Initialize();
    Application->SetTitle(L"Chatvault");
    try {
        // The engine window comes first and is no main window: every other form reaches it.
        frmEngineWnd = new TfrmEngineWnd(Application, Settings());
        auto* mainForm = Application->CreateForm<TfrmMainForm>();
        frmMainForm = mainForm;
        Application->SetShowMainForm(!autorun);
        if (autorun)
            mainForm->StartInTray();
    } catch (const Exception& error) {
        ShowStartFailure(L"Chatvault", L"Chatvault cannot start: " + error.Message());
        delete frmMainForm;
        delete frmEngineWnd;
        Application->DestroyComponents();
        return kStartFailedExitCode;
    }
    // What went wrong with the settings files while the windows were made shows once the loop runs.
    ::PostMessageW(frmEngineWnd->Handle(), WM_SETTINGS_FILE_FAILED, 0, 0);
    Application->Run();
    // The forms go before the settings they read, and before main returns: what the program made on
    // first use during the run is destroyed after main, before the application object.
    delete frmMainForm;
    delete frmEngineWnd;
    Application->DestroyComponents();
    return 0;
}

}  // namespace

int RunMain()
{
    TSettingsLife settings;
    const recorder::TStartSwitches switches = recorder::ParseStartSwitches(CommandLineArguments());
    const int appId = Settings()->ReadConstInteger(L"App.ID", 0);

    const String markName = L"Global\\" + Settings()->ReadConst(L"App.GUID");
    if (switches.CloseRunning) {
        // An uninstaller goes on once the copy is gone: wait for it, a bounded time.
        TOwnedHandle running = CloseRunningInstance(appId, markName, kRestartWaitTimeout);
        if (running)
            ::WaitForSingleObject(running.Get(), kRestartWaitTimeout);
        return 0;
    }
    if (switches.Restart) {
        TOwnedHandle running = CloseRunningInstance(appId, markName, kRestartWaitTimeout);
        if (running)
            ::WaitForSingleObject(running.Get(), kRestartWaitTimeout);
        // The copy that asked for the restart closes its window at once: when we looked it may have
        // been gone already, its process still ending with the mark.
        WaitForInstanceMarkFree(markName, kRestartWaitTimeout);
    }

    const TInstanceMutex mark(markName);
    switch (mark.Claim()) {
    case TInstanceClaim::First:
        return RunFirstInstance(switches.Autorun);
    case TInstanceClaim::Another:
        ActivateRunningInstance(appId);
        if (!switches.HandOver.empty())
            SendParamToRunningInstance(appId, switches.HandOver);
        return 0;
    case TInstanceClaim::Failed:
    default: {
        ShowStartFailure(L"Chatvault", L"Chatvault cannot start: its instance mark could not be made (error " +
                                           std::to_wstring(mark.Error()) + L").");
        return kStartFailedExitCode;
    }
    }
}
