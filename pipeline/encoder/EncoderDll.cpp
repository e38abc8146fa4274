// The exports of "VevoduZidizo.DLL": the recorder loads it by path and asks DllGetClassObject for the
// encoder's class factory, without any registration.
#include "pipeline/encoder/EncoderFilter.h"
#include "pipeline/framework/MFClassFactory.h"
#include "pipeline/framework/MFFilterRegistration.h"
#include "pipeline/framework/MFFilterTemplate.h"

#include <uuids.h>

#include <mutex>

namespace {

void AddEncoderFactory()
{
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(&TEncoderFilter::CreateInstance,
                                                                  L"Vevodu Encoder", CLSID_VevoduEncoder,
                                                                  CLSID_LegacyAmFilterCategory,
                                                                  MERIT_DO_NOT_USE, 0, nullptr));
}

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    static std::once_flag once;
    try {
        std::call_once(once, AddEncoderFactory);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return MFDllGetClassObject(clsid, iid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return MFDllCanUnloadNow();
}
