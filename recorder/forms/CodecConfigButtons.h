#pragma once
// The codecs' Configure buttons that both dialogs show beside their lists. Each opens the chosen
// codec's own property pages on a fresh filter that takes the state kept so far for that codec, and
// keeps what the pages leave, as hexadecimal text ("VideoCodec.Config" and "AudioCodec.Config" hold the
// same form). A state belongs to its codec: choosing another codec never hands it one made for the first.
#include "rtl/String.h"

#include <map>

class TComponent;
class TRecordDevices;
class TSettings;
class TWinControl;
class TskSkinButton;
struct TRecordLists;

struct TCodecConfigButtons {
    // Video's beside the frame rate, audio's under the audio codec, for lists placed at the same
    // `left`, `top` and `column2`.
    void Place(TComponent* owner, TWinControl* parent, int left, int top, int column2);
    // The settings' states, for the codecs the lists have chosen from the settings (load the lists first).
    void Load(const TSettings& settings, const TRecordLists& lists);
    // The chosen codecs' states as "VideoCodec.Config" and "AudioCodec.Config", beside their names.
    void Save(TSettings& settings, const TRecordLists& lists) const;
    String VideoState(const TRecordLists& lists) const;
    String AudioState(const TRecordLists& lists) const;
    // Enables the buttons for the chosen codecs and connects the codec lists and the buttons; `dialog`
    // owns the property pages.
    void Connect(TRecordLists& lists, const TRecordDevices& devices, TWinControl* dialog);

    TskSkinButton* btnVideoConfig = nullptr;
    TskSkinButton* btnAudioConfig = nullptr;
    // Per codec name: what the settings or the pages left.
    std::map<String, String> VideoStates;
    std::map<String, String> AudioStates;
};
