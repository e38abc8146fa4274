#include "pipeline/framework/MFFilterRegistration.h"

#include <olectl.h>
#include <strmif.h>
#include <uuids.h>

#include <mutex>

#include <wrl/client.h>

#include "pipeline/framework/MFBaseObject.h"
#include "pipeline/framework/MFFilterTemplate.h"

using Microsoft::WRL::ComPtr;

HRESULT RegisterFilterServer(const CLSID& clsid, bool doRegister)
{
    TMFClassFactory* factory = FilterTemplate().FindFactory(clsid);
    if (!factory)
        return S_FALSE;
    ComPtr<IFilterMapper2> mapper2;
    ComPtr<IFilterMapper> mapper;
    if (FAILED(::CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                  reinterpret_cast<void**>(mapper2.GetAddressOf())))
        && FAILED(::CoCreateInstance(CLSID_FilterMapper, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper,
                                     reinterpret_cast<void**>(mapper.GetAddressOf()))))
        return S_FALSE;
    factory->UpdateRegistry(false);  // old keys go first
    const bool ok = mapper2 ? factory->RegisterWithMapper2(mapper2.Get(), doRegister)
                            : factory->RegisterWithMapper(mapper.Get(), doRegister);
    if (ok)
        factory->UpdateRegistry(doRegister);
    return ok ? S_OK : S_FALSE;
}

bool MFEnsureFactories(void (*addFactories)())
{
    static std::once_flag once;
    try {
        std::call_once(once, addFactories);
        return true;
    } catch (...) {
        return false;
    }
}

HRESULT MFDllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    TMFClassFactory* factory = FilterTemplate().FindFactory(clsid);
    if (!factory)
        return CLASS_E_CLASSNOTAVAILABLE;
    return factory->QueryInterface(iid, object);
}

HRESULT MFDllCanUnloadNow()
{
    return TMFBaseObject::ObjectCount() == 0 && TMFClassFactory::FactoryRefCount() == 0 ? S_OK : S_FALSE;
}

static HRESULT RegisterEveryFactory(bool doRegister)
{
    HRESULT result = S_OK;
    for (TMFClassFactory* factory = FilterTemplate().First(); factory; factory = factory->Next())
        if (RegisterFilterServer(factory->ClassId(), doRegister) != S_OK)
            result = SELFREG_E_CLASS;
    return result;
}

HRESULT MFDllRegisterServer()
{
    return RegisterEveryFactory(true);
}

HRESULT MFDllUnregisterServer()
{
    return RegisterEveryFactory(false);
}
