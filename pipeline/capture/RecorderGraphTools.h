#pragma once
// Small graph, device and message routines of the recording controller, shared with the
// record-setup and options dialogs. A missing interface argument answers E_POINTER.
#include "rtl/String.h"

struct TFolderComponent;

#include <windows.h>
#include <strmif.h>

// The filter as a recording uses it: the system's own, or the program folder's stand-in (FolderFilters.h).
// A stand-in the folder lacks is reported (ReportMissingComponent).
HRESULT AddFilterByClsid(IGraphBuilder* graph, REFCLSID clsid, const String& name, IBaseFilter** filter);
HRESULT AddNamedFilter(IGraphBuilder* graph, const String& name, IBaseFilter* filter);
// The first pin of `direction` that is not connected; E_FAIL when there is none.
HRESULT FindFreePin(IBaseFilter* filter, PIN_DIRECTION direction, IPin** pin);
// Intelligent connect: the graph may put converters between the two. Video that no registered filter
// converts for the input goes through the folder's colour-space converter where the system has none.
HRESULT ConnectPinToFilter(IGraphBuilder* graph, IPin* outPin, IBaseFilter* toFilter);
HRESULT ConnectFilters(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to);
// The audio input device number `index` of the system's order; S_FALSE and null when there is none.
HRESULT AudioDeviceByIndex(int index, IBaseFilter** filter);
// Enables the input line `line`, counted among the filter's input pins. Pins that have no mixer
// interface are passed over: one odd pin must not fail the recording.
HRESULT EnableAudioLine(IBaseFilter* filter, int line);
// The failure of a recording that misses a component of the program folder, reported already.
constexpr HRESULT E_FOLDER_COMPONENT_MISSING = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0A01);
// Shows the message that names the component, its file and the folder, and what to do; answers
// E_FOLDER_COMPONENT_MISSING.
HRESULT ReportMissingComponent(const TFolderComponent& component);
// A failure shows the language text "Error_" + eight hex digits through the recording host (one reported
// already shows nothing more).
void ShowHResult(const String& prefix, HRESULT result);
String HResultKey(HRESULT result);
// The window's title; empty when its thread does not answer within kWindowTextTimeout milliseconds.
constexpr UINT kWindowTextTimeout = 1000;
String GetWindowTextStr(HWND window);
