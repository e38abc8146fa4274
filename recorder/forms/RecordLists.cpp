#include "recorder/forms/RecordLists.h"

#include "apptools/Settings.h"
#include "recorder/core/FormRules.h"
#include "recorder/forms/FormBuilding.h"
#include "skin/edits/SkinComboBox.h"

void TRecordLists::Place(TComponent* owner, TWinControl* parent, int left, int top, int column2, int width)
{
    PlaceLabel(owner, parent, L"lbVideoCodec", L"Video codec", left, top, width);
    VideoCodec = PlaceList(owner, parent, L"cbVideoCodec", left, top + 18, width);
    PlaceLabel(owner, parent, L"lbFrameRate", L"Frames a second", column2, top, width);
    FrameRate = PlaceList(owner, parent, L"cbFrameRate", column2, top + 18, 90);
    PlaceLabel(owner, parent, L"lbFormat", L"Format", left, top + 46, width);
    Format = PlaceList(owner, parent, L"cbbFormat", left, top + 64, width);
    PlaceLabel(owner, parent, L"lbAudioInput", L"Audio input", column2, top + 46, width);
    AudioInput = PlaceList(owner, parent, L"cbAudioInput", column2, top + 64, width);
    PlaceLabel(owner, parent, L"lbAudioCodec", L"Audio codec", left, top + 92, width);
    AudioCodec = PlaceList(owner, parent, L"cbAudioCodec", left, top + 110, width);
    PlaceLabel(owner, parent, L"lbAudioLines", L"Input lines", column2, top + 92, width);
    AudioLine1 = PlaceList(owner, parent, L"cbAudioLine1", column2, top + 110, width / 2 - 3);
    AudioLine2 = PlaceList(owner, parent, L"cbAudioLine2", column2 + width / 2 + 3, top + 110, width / 2 - 3);
}

namespace {

// The first entry of a list, which begins with the stored "No Compress", shown with the language's
// text in its place ("No Compress (*.avi)" keeps its file type).
void ShowNoCompressAs(TskSkinComboBox* list, const String& noCompress)
{
    TStrings* items = list->Items();
    const String stored = kNoCompressName;
    if (items->Count() > 0 && items->Strings(0).compare(0, stored.size(), stored) == 0)
        items->SetStrings(0, noCompress + items->Strings(0).substr(stored.size()));
}

// Codec lists are stored by name; their first entry by its stored name.
int IndexOfCodec(const TskSkinComboBox* list, const String& storedName, int fallback)
{
    return storedName == kNoCompressName ? 0 : IndexOfNamed(list->Items(), storedName, fallback);
}

}  // namespace

String StoredCodecName(const TskSkinComboBox* list)
{
    return list->ItemIndex() == 0 ? String(kNoCompressName) : list->Text();
}

void TRecordLists::Fill(const TRecordDevices& devices, const String& noCompress)
{
    for (const wchar_t* rate : kFrameRates)
        FrameRate->Items()->Add(rate);
    for (const TOutputFormat& format : kOutputFormats)
        Format->Items()->Add(format.Item);
    devices.FillVideoCodecs(VideoCodec->Items());
    devices.FillAudioCodecs(AudioCodec->Items());
    devices.FillAudioInputs(AudioInput->Items());
    if (noCompress.empty())
        return;
    for (TskSkinComboBox* list : {Format, VideoCodec, AudioCodec})
        ShowNoCompressAs(list, noCompress);
}

void TRecordLists::Load(const TRecordDevices& devices, const TSettings& settings, const String& videoCodec,
                        const String& audioCodec)
{
    FrameRate->SetItemIndex(recorder::ClampListIndex(settings.ReadInteger(L"FrameRate", 1), kFrameRateCount, 1));
    Format->SetItemIndex(recorder::ClampListIndex(settings.ReadInteger(L"OutputFormat", 1), kOutputFormatCount, 1));
    VideoCodec->SetItemIndex(IndexOfCodec(VideoCodec, settings.ReadString(L"VideoCodec", videoCodec), 1));
    AudioCodec->SetItemIndex(IndexOfCodec(AudioCodec, settings.ReadString(L"AudioCodec", audioCodec), 1));
    AudioInput->SetItemIndex(IndexOfNamed(AudioInput->Items(), settings.ReadString(L"AudioInput", L""), 0));
    devices.FillAudioLines(AudioInput->ItemIndex(), AudioLine1->Items(), AudioLine2->Items());
    AudioLine1->SetItemIndex(
        recorder::ClampListIndex(settings.ReadInteger(L"AudioLine1", 1), AudioLine1->Items()->Count(), 1));
    AudioLine2->SetItemIndex(
        recorder::ClampListIndex(settings.ReadInteger(L"AudioLine2", 3), AudioLine2->Items()->Count(), 1));
}

void TRecordLists::Save(TSettings& settings) const
{
    settings.WriteInteger(L"OutputFormat", Format->ItemIndex());
    settings.WriteInteger(L"FrameRate", FrameRate->ItemIndex());
    settings.WriteString(L"VideoCodec", StoredCodecName(VideoCodec));
    settings.WriteString(L"AudioInput", AudioInput->Text());
    settings.WriteInteger(L"AudioLine1", AudioLine1->ItemIndex());
    settings.WriteInteger(L"AudioLine2", AudioLine2->ItemIndex());
    settings.WriteString(L"AudioCodec", StoredCodecName(AudioCodec));
}

void TRecordLists::RefreshLines(const TRecordDevices& devices)
{
    devices.FillAudioLines(AudioInput->ItemIndex(), AudioLine1->Items(), AudioLine2->Items());
    AudioLine1->SetItemIndex(recorder::ClampListIndex(1, AudioLine1->Items()->Count(), 1));
    AudioLine2->SetItemIndex(recorder::ClampListIndex(3, AudioLine2->Items()->Count(), 1));
}
