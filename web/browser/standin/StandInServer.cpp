// The stand-in browser's in-process server: its class factory and its registration under a class
// id of our own (the test prefix registers it; it never replaces the platform's control).
#include "web/browser/standin/StandInBrowser.h"

#include <string>

namespace {

extern "C" IMAGE_DOS_HEADER __ImageBase;

std::atomic<long> g_locks{0};

class TStandInFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object: the counts only keep the server loaded.
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return static_cast<ULONG>(++g_locks); }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return static_cast<ULONG>(--g_locks); }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* browser = new (std::nothrow) TStandInBrowser();
        if (!browser)
            return E_OUTOFMEMORY;
        const HRESULT hr = static_cast<IOleObject*>(browser)->QueryInterface(iid, object);
        static_cast<IOleObject*>(browser)->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(WINBOOL lock) noexcept override
    {
        lock ? ++g_locks : --g_locks;
        return S_OK;
    }
};

TStandInFactory g_factory;

std::wstring ClassKey()
{
    wchar_t text[40] = {};
    ::StringFromGUID2(CLSID_StandInBrowser, text, 40);
    return std::wstring(L"CLSID\\") + text;
}

bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LSTATUS status = ::RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (clsid != CLSID_StandInBrowser)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return g_locks == 0 && TStandInBrowser::s_objects == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    const std::wstring key = ClassKey();
    const bool ok = SetValue(key, nullptr, L"Chatvault test stand-in of the WebBrowser control") &&
                    SetValue(key + L"\\InprocServer32", nullptr, path) &&
                    SetValue(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    return ok ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    const LSTATUS status = ::RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
