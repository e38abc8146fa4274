#pragma once
// The codecs' Configure buttons that both dialogs show beside their lists. Each opens the chosen
// codec's own property pages on a fresh filter that takes the state kept so far, and keeps what the
// pages leave, as hexadecimal text ("VideoCodec.Config" and "AudioCodec.Config" hold the same form).
// The states stay with the dialog: nothing writes them to the settings.
#include "rtl/String.h"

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
    void Load(const TSettings& settings);
    // Enables the buttons for the chosen codecs and connects the codec lists and the buttons; `dialog`
    // owns the property pages.
    void Connect(TRecordLists& lists, const TRecordDevices& devices, TWinControl* dialog);

    TskSkinButton* btnVideoConfig = nullptr;
    TskSkinButton* btnAudioConfig = nullptr;
    String VideoCodecConfig;
    String AudioCodecConfig;
};
