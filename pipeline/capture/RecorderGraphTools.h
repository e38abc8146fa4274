#pragma once
// Small graph, device and message routines of the recording controller, shared with the
// record-setup and options dialogs. A missing interface argument answers E_POINTER.
#include "rtl/String.h"

#include <windows.h>
#include <strmif.h>

HRESULT AddFilterByClsid(IGraphBuilder* graph, REFCLSID clsid, const String& name, IBaseFilter** filter);
HRESULT AddNamedFilter(IGraphBuilder* graph, const String& name, IBaseFilter* filter);
// The first pin of `direction` that is not connected; E_FAIL when there is none.
HRESULT FindFreePin(IBaseFilter* filter, PIN_DIRECTION direction, IPin** pin);
// Intelligent connect: the graph may put converters between the two.
HRESULT ConnectPinToFilter(IGraphBuilder* graph, IPin* outPin, IBaseFilter* toFilter);
HRESULT ConnectFilters(IGraphBuilder* graph, IBaseFilter* from, IBaseFilter* to);
// The audio input device number `index` of the system's order; S_FALSE and null when there is none.
HRESULT AudioDeviceByIndex(int index, IBaseFilter** filter);
// Enables the input line `line`, counted among the filter's input pins. Pins that have no mixer
// interface are passed over: one odd pin must not fail the recording.
HRESULT EnableAudioLine(IBaseFilter* filter, int line);
// A failure shows the language text "Error_" + eight hex digits through the recording host.
void ShowHResult(const String& prefix, HRESULT result);
String HResultKey(HRESULT result);
// The window's title; empty when its thread does not answer within kWindowTextTimeout milliseconds.
constexpr UINT kWindowTextTimeout = 1000;
String GetWindowTextStr(HWND window);
