#pragma once
// The lists both the record-setup and the options dialog show: video codec, frame rate, format, audio
// input, audio codec and the input's two lines, with their labels, filled from the device
// enumerations and set from the settings.
#include "recorder/forms/RecordDevices.h"

class TComponent;
class TSettings;
class TWinControl;
class TskSkinComboBox;

// A codec list's choice as settings and recordings keep it: the first entry as "No Compress".
String StoredCodecName(const TskSkinComboBox* list);

struct TRecordLists {
    // Two columns at `left` and `column2`, each list `width` wide, rows from `top`.
    void Place(TComponent* owner, TWinControl* parent, int left, int top, int column2, int width);
    // "No Compress" is shown as `noCompress`, the language's text for it.
    void Fill(const TRecordDevices& devices, const String& noCompress);
    // Every index read is clamped to its list; the saved audio input is chosen first, then its lines
    // filled, then the saved lines chosen. A codec name that is not listed chooses the first codec.
    void Load(const TRecordDevices& devices, const TSettings& settings, const String& videoCodec,
              const String& audioCodec);
    // Writes the chosen format, frame rate, codecs, audio input and lines; "No Compress" under its
    // stored name, whatever the language shows.
    void Save(TSettings& settings) const;
    // The chosen input's lines, the first and fourth chosen where they exist.
    void RefreshLines(const TRecordDevices& devices);

    TskSkinComboBox* VideoCodec = nullptr;
    TskSkinComboBox* FrameRate = nullptr;
    TskSkinComboBox* Format = nullptr;
    TskSkinComboBox* AudioInput = nullptr;
    TskSkinComboBox* AudioCodec = nullptr;
    TskSkinComboBox* AudioLine1 = nullptr;
    TskSkinComboBox* AudioLine2 = nullptr;
};
