#include "recorder/forms/RecordDevices.h"

#include "pipeline/capture/RecorderGraphTools.h"
#include "pipeline/encoder/EncoderInterfaces.h"
#include "recorder/core/FormRules.h"
#include "rtl/Strings.h"

#include <uuids.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

const TOutputFormat kOutputFormats[7] = {
    {L"No Compress (*.avi)", L"avi"}, {L"MPEG1 (*.mpg)", L"mpg"}, {L"MPEG2 (*.mp2)", L"mp2"},
    {L"MPEG4 (*.mp4)", L"mp4"},       {L"MPEG4 Avi (*.avi)", L"avi"}, {L"3GP (*.3gp)", L"3gp"},
    {L"Flash Video (*.flv)", L"flv"},
};

const wchar_t* const kNoCompressName = recorder::kNoCompressName;

// The name the encoder component registers itself under.
const wchar_t* const kEncoderComponentName = L"Vevodu Encoder";

const wchar_t* const kFrameRates[8] = {L"30", L"20", L"10", L"5", L"4", L"3", L"2", L"1"};

int IndexOfNamed(const TStrings* items, const String& name, int fallback)
{
    return recorder::ClampListIndex(items->IndexOf(name), items->Count(), fallback);
}

TRecordDevices::TRecordDevices()
    : VideoCodecEnum(CLSID_LegacyAmFilterCategory),
      AudioCodecEnum(CLSID_AudioCompressorCategory)
{
    // The formats' own encoder first, registered or not (the recording loads it from its DLL): the
    // default, since the setting's default names no codec listed here.
    m_videoCompressors.push_back({kEncoderComponentName, CLSID_VevoduEncoder});
    std::vector<TDeviceEntry> compressors;
    TSysDevEnum::EnumCategory(compressors, CLSID_VideoCompressorCategory);
    for (const TDeviceEntry& entry : compressors)
        if (entry.CLSID != CLSID_VevoduEncoder)
            m_videoCompressors.push_back(entry);
}

void TRecordDevices::FillAudioCodecs(TStrings* items) const
{
    std::vector<TDeviceEntry> entries;
    for (int i = 0; i < AudioCodecEnum.GetFilterCount(); ++i)
        entries.push_back(AudioCodecEnum.GetFilterEntry(i));
    FillCodecs(entries, items);
}

void TRecordDevices::FillCodecs(const std::vector<TDeviceEntry>& entries, TStrings* items)
{
    items->Clear();
    items->Add(kNoCompressName);
    for (const TDeviceEntry& entry : entries) {
        const String& name = entry.FriendlyName;
        if (name.find(L"DMO") == String::npos && name.find(L"Decoder") == String::npos)
            items->Add(name);
    }
}

void TRecordDevices::FillAudioInputs(TStrings* items) const
{
    items->Clear();
    for (int i = 0; i < AudioInputs.Count(); ++i)
        items->Add(AudioInputs.Name(i));
}

void TRecordDevices::FillAudioLines(int device, TStrings* line1, TStrings* line2) const
{
    line1->Clear();
    line2->Clear();
    ComPtr<IBaseFilter> filter;
    filter.Attach(AudioInputs.Bind(device));
    if (!filter)
        return;
    ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.GetAddressOf())))
        return;
    ComPtr<IPin> pin;
    while (pins->Next(1, pin.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        PIN_INFO info{};
        if (FAILED(pin->QueryPinInfo(&info)))
            continue;
        if (info.pFilter)
            info.pFilter->Release();
        if (info.dir != PINDIR_INPUT)
            continue;
        info.achName[127] = 0;
        line1->Add(info.achName);
        line2->Add(info.achName);
    }
}

GUID TRecordDevices::FindFilterClsid(int list, const String& name) const
{
    if (list == 1) {
        for (const TDeviceEntry& entry : m_videoCompressors)
            if (entry.FriendlyName == name)
                return entry.CLSID;
        return GUID_NULL;
    }
    for (int i = 0; i < AudioCodecEnum.GetFilterCount(); ++i) {
        if (AudioCodecEnum.GetFilterEntry(i).FriendlyName == name)
            return AudioCodecEnum.GetFilterEntry(i).CLSID;
    }
    return GUID_NULL;
}
