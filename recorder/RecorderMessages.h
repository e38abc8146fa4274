#pragma once
// The window messages by which copies of Chatvault and its parts talk. Their numbers are fixed: a
// running copy of another build must understand them.
#include "pipeline/capture/VCRDef.h"

#include <windows.h>

// To the main window. A starting copy asks each "TfrmMainForm" window for its product identity.
inline constexpr UINT WM_QUERY_INSTANCE_ID = WM_USER + 1111;
// To the main window: close without the quit question (another copy starts or uninstalls).
inline constexpr UINT WM_CLOSE_INSTANCE = WM_USER + 1003;
// To the engine window, from the options dialog: WParam 1 all users, 0 the current user.
inline constexpr UINT WM_SWITCH_SCOPE = WM_USER + 1004;
// WM_STOP_RECORDING, from the capture source to the engine window, is the recording road's own.
// Posted to the main window by its first show: the automatic update check runs once the show is done.
inline constexpr UINT WM_FIRST_SHOW_DONE = WM_USER + 1205;
// Posted to the main window when another program showed it: the form takes the shown state as its own.
inline constexpr UINT WM_SHOWN_FROM_OUTSIDE = WM_USER + 1206;
// Posted to the engine window when a settings file could not be written: the failure is shown once a
// main window exists.
inline constexpr UINT WM_SETTINGS_FILE_FAILED = WM_USER + 1207;
// Posted to the engine window by the update check's worker when its request has ended; WParam: the
// request's number.
inline constexpr UINT WM_UPDATE_CHECK_ENDED = WM_USER + 1208;
