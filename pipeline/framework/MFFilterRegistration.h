#pragma once
// Filter registration and the COM entry points of a DLL that serves framework filters. A filter DLL
// forwards its exports here:
//   STDAPI DllGetClassObject(REFCLSID c, REFIID i, void** o) { return MFDllGetClassObject(c, i, o); }
//   STDAPI DllCanUnloadNow() { return MFDllCanUnloadNow(); }
//   STDAPI DllRegisterServer() { return MFDllRegisterServer(); }
//   STDAPI DllUnregisterServer() { return MFDllUnregisterServer(); }
#include <windows.h>

// Registers (or unregisters) the filter whose factory FilterTemplate() lists for `clsid`: the
// filter mapper's entry and the CLSID keys. S_OK, or S_FALSE when anything failed.
HRESULT RegisterFilterServer(const CLSID& clsid, bool doRegister);

// Lists a DLL's factories once, at the first of its exports that runs; false when that failed (out
// of memory). A DLL that lists its factories at run time calls it first in every export.
bool MFEnsureFactories(void (*addFactories)());

HRESULT MFDllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
// S_OK when no framework object, server lock or factory reference is left.
HRESULT MFDllCanUnloadNow();
// Every factory of FilterTemplate(); SELFREG_E_CLASS when one of them failed.
HRESULT MFDllRegisterServer();
HRESULT MFDllUnregisterServer();
