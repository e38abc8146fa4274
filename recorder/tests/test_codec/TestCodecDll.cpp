// The exports of "cvtestcodec.dll": the test codecs' filters and their property page. Registration
// lists the filters among the video compressors (where the record-setup dialog looks for video codecs)
// and the page under its class id only.
#include "recorder/tests/test_codec/TestCodec.h"

#include "pipeline/framework/MFClassFactory.h"
#include "pipeline/framework/MFFilterRegistration.h"
#include "pipeline/framework/MFFilterTemplate.h"

#include <olectl.h>
#include <uuids.h>

namespace {

TMFClassFactory* g_pageFactory = nullptr;

void AddFactories()
{
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(&TTestCodecFilter::CreateWithPages,
                                                                  kTestCodecWithPagesName, CLSID_TestCodecWithPages,
                                                                  CLSID_VideoCompressorCategory, MERIT_DO_NOT_USE, 0,
                                                                  nullptr));
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(
        &TTestCodecFilter::CreateWithoutPages, kTestCodecWithoutPagesName, CLSID_TestCodecWithoutPages,
        CLSID_VideoCompressorCategory, MERIT_DO_NOT_USE, 0, nullptr));
    auto page = std::make_unique<TMFClassFactory>(nullptr, L"Test codec page", CLSID_TestCodecPage, GUID_NULL, 0, 0,
                                                  nullptr);
    page->SetPropertyPageClass([]() -> std::unique_ptr<TMFPropertyPageForm> {
        return std::make_unique<TTestCodecPageForm>();
    });
    g_pageFactory = FilterTemplate().AddFactory(std::move(page));
}

HRESULT RegisterAll(bool doRegister)
{
    if (!MFEnsureFactories(AddFactories))
        return E_OUTOFMEMORY;
    HRESULT result = S_OK;
    for (const CLSID& filter : {CLSID_TestCodecWithPages, CLSID_TestCodecWithoutPages})
        if (RegisterFilterServer(filter, doRegister) != S_OK)
            result = SELFREG_E_CLASS;
    if (!g_pageFactory->UpdateRegistry(doRegister))
        result = SELFREG_E_CLASS;
    return result;
}

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return MFEnsureFactories(AddFactories) ? MFDllGetClassObject(clsid, iid, object) : E_OUTOFMEMORY;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return MFDllCanUnloadNow();
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    return RegisterAll(true);
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    return RegisterAll(false);
}
