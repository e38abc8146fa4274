#include "recorder/forms/CodecConfigButtons.h"

#include "apptools/Settings.h"
#include "pipeline/capture/SPDXTools.h"
#include "pipeline/framework/FilterPropertyPage.h"
#include "recorder/EngineWnd.h"
#include "recorder/forms/FormBuilding.h"
#include "recorder/forms/RecordLists.h"
#include "skin/controls/SkinButton.h"
#include "skin/edits/SkinComboBox.h"

#include <wrl/client.h>

#include <strmif.h>

namespace {

using Microsoft::WRL::ComPtr;

// The device lists' numbers.
constexpr int kAudioCodecs = 0;
constexpr int kVideoCodecs = 1;
// "No Compress" and the first video codec after it have no settings. The audio button is offered from
// the first codec after "No Compress", but opens pages only from the second, as the video one does.
constexpr int kFirstVideoCodecOffered = 2;
constexpr int kFirstAudioCodecOffered = 1;
constexpr int kFirstCodecConfigured = 2;

constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 25;

// A new filter of the chosen codec; null before `firstIndex` or when it cannot be made.
ComPtr<IBaseFilter> ChosenCodec(const TRecordDevices& devices, int list, TskSkinComboBox* codecs, int firstIndex)
{
    ComPtr<IBaseFilter> filter;
    if (codecs->ItemIndex() < firstIndex)
        return filter;
    const GUID clsid = devices.FindFilterClsid(list, codecs->Text());
    if (clsid != GUID_NULL)
        ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&filter));
    return filter;
}

// Asking a codec whether it has property pages means making one.
void EnableForChosenCodec(TskSkinButton* button, const TRecordDevices& devices, int list, TskSkinComboBox* codecs,
                          int firstIndex)
{
    ComPtr<ISpecifyPropertyPages> pages;
    const ComPtr<IBaseFilter> filter = ChosenCodec(devices, list, codecs, firstIndex);
    button->SetEnabled(filter && SUCCEEDED(filter.As(&pages)));
}

HRESULT ShowCodecPages(HWND owner, const TRecordDevices& devices, int list, TskSkinComboBox* codecs, String& state)
{
    const ComPtr<IBaseFilter> filter = ChosenCodec(devices, list, codecs, kFirstCodecConfigured);
    if (!filter)
        return E_FAIL;
    if (!state.empty())
        LoadObjectStateFromHex(filter.Get(), state);  // a state the codec refuses leaves its defaults
    const HRESULT hr = ShowFilterPropertyPage(owner, filter.Get(), fdkPropertyPages);
    if (FAILED(hr))
        return hr;
    String changed;
    if (SUCCEEDED(SaveObjectStateToHex(filter.Get(), changed)))
        state = changed;
    return hr;
}

}  // namespace

void TCodecConfigButtons::Place(TComponent* owner, TWinControl* parent, int left, int top, int column2)
{
    btnVideoConfig = PlaceControl<TskSkinButton>(owner, parent, L"btnVideoConfig", column2 + 98, top + 17,
                                                 kButtonWidth, kButtonHeight);
    btnVideoConfig->SetCaption(L"Configure");
    btnAudioConfig = PlaceControl<TskSkinButton>(owner, parent, L"btnAudioConfig", left, top + 140, kButtonWidth,
                                                 kButtonHeight);
    btnAudioConfig->SetCaption(L"Configure");
}

void TCodecConfigButtons::Load(const TSettings& settings, const TRecordLists& lists)
{
    VideoStates.clear();
    AudioStates.clear();
    VideoStates[lists.VideoCodec->Text()] = settings.ReadString(L"VideoCodec.Config", L"");
    AudioStates[lists.AudioCodec->Text()] = settings.ReadString(L"AudioCodec.Config", L"");
}

void TCodecConfigButtons::Save(TSettings& settings, const TRecordLists& lists) const
{
    settings.WriteString(L"VideoCodec.Config", VideoState(lists));
    settings.WriteString(L"AudioCodec.Config", AudioState(lists));
}

String TCodecConfigButtons::VideoState(const TRecordLists& lists) const
{
    const auto found = VideoStates.find(lists.VideoCodec->Text());
    return found == VideoStates.end() ? String() : found->second;
}

String TCodecConfigButtons::AudioState(const TRecordLists& lists) const
{
    const auto found = AudioStates.find(lists.AudioCodec->Text());
    return found == AudioStates.end() ? String() : found->second;
}

void TCodecConfigButtons::Connect(TRecordLists& lists, const TRecordDevices& devices, TWinControl* dialog)
{
    TskSkinComboBox* video = lists.VideoCodec;
    TskSkinComboBox* audio = lists.AudioCodec;
    const auto videoChange = [this, &devices, video](TObject*) {
        EnableForChosenCodec(btnVideoConfig, devices, kVideoCodecs, video, kFirstVideoCodecOffered);
    };
    const auto audioChange = [this, &devices, audio](TObject*) {
        EnableForChosenCodec(btnAudioConfig, devices, kAudioCodecs, audio, kFirstAudioCodecOffered);
    };
    video->OnChange = TNotifyEvent(videoChange);
    audio->OnChange = TNotifyEvent(audioChange);
    videoChange(nullptr);
    audioChange(nullptr);

    btnVideoConfig->OnClick = TNotifyEvent([this, &devices, video, dialog](TObject*) {
        if (video->ItemIndex() < kFirstCodecConfigured)
            return;
        const HRESULT hr = ShowCodecPages(dialog->Handle(), devices, kVideoCodecs, video, VideoStates[video->Text()]);
        if (FAILED(hr)) {
            frmEngineWnd->ShowHResult(hr);
            frmEngineWnd->ShowMessageDlg(L"MSGBOX_NoPropertyPage", {}, 5, skmtInformation, {skmbOK}, 0);
        }
    });
    btnAudioConfig->OnClick = TNotifyEvent([this, &devices, audio, dialog](TObject*) {
        if (audio->ItemIndex() < kFirstCodecConfigured)
            return;
        if (FAILED(ShowCodecPages(dialog->Handle(), devices, kAudioCodecs, audio, AudioStates[audio->Text()])))
            frmEngineWnd->ShowMessageDlg(L"MSGBOX_NoPropertyPage", {}, 5, skmtInformation, {skmbOK}, 0);
    });
}
