#include "pipeline/framework/MFClassFactory.h"

#include <utility>

#include "pipeline/framework/MFBaseObject.h"
#include "pipeline/framework/MFBasePropertyPage.h"
#include "pipeline/framework/MFUnknown.h"

namespace {

String GuidText(const GUID& guid)
{
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, static_cast<int>(std::size(text)));
    return text;
}

// The file of the module (exe or DLL) this code is linked into.
String ThisModuleFileName()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ThisModuleFileName), &module);
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    return String(path, length < MAX_PATH ? length : 0);
}

bool SetKeyValue(const String& keyName, const wchar_t* valueName, const String& value)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LONG result =
        ::RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

}  // namespace

TMFClassFactory::TMFClassFactory(TMFComClass comClass, String name, const CLSID& clsid, const CLSID& category,
                                 DWORD merit, UINT pinCount, const REGFILTERPINS* pins)
    : m_comClass(comClass),
      m_name(std::move(name)),
      m_clsid(clsid),
      m_category(category),
      m_merit(merit),
      m_pinCount(pins ? pinCount : 0),
      m_pins(pins)
{
}

HRESULT STDMETHODCALLTYPE TMFClassFactory::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IClassFactory || iid == IID_IUnknown) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TMFClassFactory::AddRef()
{
    return static_cast<ULONG>(++s_factoryRefCount);
}

ULONG STDMETHODCALLTYPE TMFClassFactory::Release()
{
    return static_cast<ULONG>(--s_factoryRefCount);
}

HRESULT STDMETHODCALLTYPE TMFClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // COM's aggregation rule: the outer object must receive our own IUnknown and nothing else.
    if (outer && iid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    try {
        TMFUnknown* created = nullptr;
        if (m_propertyPageClass) {
            std::unique_ptr<TMFPropertyPageForm> form = m_propertyPageClass();
            if (!form)
                return E_OUTOFMEMORY;
            created = new TMFBasePropertyPage(m_name, std::move(form), outer);
        } else {
            created = m_comClass ? m_comClass(*this, outer) : nullptr;
        }
        if (!created)
            return E_OUTOFMEMORY;
        const HRESULT hr = created->NonDelegatingQueryInterface(iid, object);
        if (created->RefCount() == 0)
            delete created;  // nothing was handed out
        return hr;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE TMFClassFactory::LockServer(BOOL lock)
{
    const HRESULT hr = ::CoLockObjectExternal(static_cast<IClassFactory*>(this), lock, TRUE);
    TMFBaseObject::ChangeObjectCount(lock ? 1 : -1);
    return hr;
}

bool TMFClassFactory::UpdateRegistry(bool doRegister)
{
    try {
        const String classKey = L"CLSID\\" + GuidText(m_clsid);
        const String serverKey = classKey + L"\\InprocServer32";
        if (!doRegister) {
            ::RegDeleteKeyW(HKEY_CLASSES_ROOT, serverKey.c_str());
            return ::RegDeleteKeyW(HKEY_CLASSES_ROOT, classKey.c_str()) == ERROR_SUCCESS;
        }
        return SetKeyValue(classKey, nullptr, m_name) && SetKeyValue(serverKey, nullptr, ThisModuleFileName())
            && SetKeyValue(serverKey, L"ThreadingModel", L"Both");
    } catch (...) {
        return false;
    }
}

bool TMFClassFactory::RegisterWithMapper(IFilterMapper* mapper, bool doRegister)
{
    bool ok = SUCCEEDED(mapper->UnregisterFilter(m_clsid));
    if (!doRegister)
        return ok;
    ok = SUCCEEDED(mapper->RegisterFilter(m_clsid, m_name.c_str(), m_merit));
    for (UINT i = 0; ok && i < m_pinCount; ++i) {
        const REGFILTERPINS& pin = m_pins[i];
        ok = SUCCEEDED(mapper->RegisterPin(m_clsid, pin.strName, pin.bRendered, pin.bOutput, pin.bZero, pin.bMany,
                                           pin.clsConnectsToFilter ? *pin.clsConnectsToFilter : GUID_NULL,
                                           pin.strConnectsToPin));
        for (UINT t = 0; ok && t < pin.nMediaTypes; ++t)
            ok = SUCCEEDED(mapper->RegisterPinType(m_clsid, pin.strName, *pin.lpMediaType[t].clsMajorType,
                                                   *pin.lpMediaType[t].clsMinorType));
    }
    return ok;
}

bool TMFClassFactory::RegisterWithMapper2(IFilterMapper2* mapper, bool doRegister)
{
    bool ok = SUCCEEDED(mapper->UnregisterFilter(&m_category, nullptr, m_clsid));
    if (!ok && !doRegister && m_name.empty())
        ok = true;
    if (!doRegister)
        return ok;
    REGFILTER2 filter{};
    filter.dwVersion = 1;
    filter.dwMerit = m_merit;
    filter.cPins = m_pinCount;
    filter.rgPins = m_pins;
    return SUCCEEDED(mapper->RegisterFilter(m_clsid, m_name.c_str(), nullptr, &m_category, nullptr, &filter));
}
