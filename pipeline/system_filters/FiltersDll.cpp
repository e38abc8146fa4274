// The exports of "cvfilters.dll", the stand-ins for system filters that Wine lacks or has in a form our
// graphs cannot use (the Infinite Pin Tee, the colour-space converter, an audio capture filter with pins,
// a file writer whose input takes a stream, an AVI multiplexer that takes sound). The setup script
// registers it in the Wine prefix (regsvr32), under the system filters' own class ids.
#include "pipeline/system_filters/AviMuxFilter.h"
#include "pipeline/system_filters/ColourConverterFilter.h"
#include "pipeline/system_filters/FileWriterFilter.h"
#include "pipeline/system_filters/InfTeeFilter.h"
#include "pipeline/system_filters/WaveInCapture.h"
#include "pipeline/framework/MFClassFactory.h"
#include "pipeline/framework/MFFilterRegistration.h"
#include "pipeline/framework/MFFilterTemplate.h"

#include <uuids.h>

namespace {

const REGPINTYPES kAnyType = {&MEDIATYPE_NULL, &MEDIASUBTYPE_NULL};
const REGFILTERPINS kTeePins[] = {
    {const_cast<LPWSTR>(L"Input"), FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kAnyType},
    {const_cast<LPWSTR>(L"Output"), FALSE, TRUE, FALSE, TRUE, &CLSID_NULL, nullptr, 1, &kAnyType},
};

const REGPINTYPES kRgbTypes[] = {
    {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB32},
    {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB24},
    {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB565},
    {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB555},
    {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB8},
};
const REGPINTYPES kRgb24Type = {&MEDIATYPE_Video, &MEDIASUBTYPE_RGB24};
const REGFILTERPINS kConverterPins[] = {
    {const_cast<LPWSTR>(L"Input"), FALSE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, UINT(std::size(kRgbTypes)),
     kRgbTypes},
    {const_cast<LPWSTR>(L"XForm Out"), FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kRgb24Type},
};
const REGPINTYPES kPcmType = {&MEDIATYPE_Audio, &MEDIASUBTYPE_PCM};
const REGFILTERPINS kCapturePins[] = {
    {const_cast<LPWSTR>(L"Capture"), FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kPcmType},
};
const REGPINTYPES kStreamType = {&MEDIATYPE_Stream, &MEDIASUBTYPE_NULL};
const REGFILTERPINS kWriterPins[] = {
    {const_cast<LPWSTR>(L"in"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kStreamType},
};
const REGPINTYPES kMuxInputTypes[] = {
    {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL},
    {&MEDIATYPE_Audio, &MEDIASUBTYPE_NULL},
};
const REGPINTYPES kAviStreamType = {&MEDIATYPE_Stream, &MEDIASUBTYPE_Avi};
const REGFILTERPINS kMuxPins[] = {
    {const_cast<LPWSTR>(L"Input 01"), FALSE, FALSE, FALSE, TRUE, &CLSID_NULL, nullptr, UINT(std::size(kMuxInputTypes)),
     kMuxInputTypes},
    {const_cast<LPWSTR>(L"AVI Out"), FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, &kAviStreamType},
};
// The system converter's merit: above MERIT_UNLIKELY, so that intelligent connect tries it.
constexpr DWORD kConverterMerit = MERIT_UNLIKELY + 1;

void AddFactories()
{
    // Listed in the audio input device category, where the recorder looks for sound inputs.
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(&TWaveInCapture::CreateInstance,
                                                                  L"Wave Input (default device)", CLSID_WaveInCapture,
                                                                  CLSID_AudioInputDeviceCategory, MERIT_DO_NOT_USE,
                                                                  UINT(std::size(kCapturePins)), kCapturePins));
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(&TColourConverter::CreateInstance,
                                                                  L"Color Space Converter", CLSID_ColourConverter,
                                                                  CLSID_LegacyAmFilterCategory, kConverterMerit,
                                                                  UINT(std::size(kConverterPins)), kConverterPins));
    // Never picked by intelligent connect: graphs add the writer by its class id and name its file.
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(&TFileWriter::CreateInstance, L"File writer",
                                                                  CLSID_FileWriter, CLSID_LegacyAmFilterCategory,
                                                                  MERIT_DO_NOT_USE, UINT(std::size(kWriterPins)),
                                                                  kWriterPins));
    // Never picked by intelligent connect: graphs add the multiplexer by its class id.
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(&TAviMuxFilter::CreateInstance, L"AVI Mux",
                                                                  CLSID_AviDest, CLSID_LegacyAmFilterCategory,
                                                                  MERIT_DO_NOT_USE, UINT(std::size(kMuxPins)),
                                                                  kMuxPins));
    // Never picked by intelligent connect: graphs that want a tee add it by its class id.
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(&TInfTeeFilter::CreateInstance,
                                                                  L"Infinite Pin Tee Filter", CLSID_InfiniteTee,
                                                                  CLSID_LegacyAmFilterCategory, MERIT_DO_NOT_USE,
                                                                  UINT(std::size(kTeePins)), kTeePins));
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
    return MFEnsureFactories(AddFactories) ? MFDllRegisterServer() : E_OUTOFMEMORY;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    return MFEnsureFactories(AddFactories) ? MFDllUnregisterServer() : E_OUTOFMEMORY;
}
