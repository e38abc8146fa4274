#pragma once
// An audio capture filter over waveIn, a stand-in for Wine's, which shows no pins: one output of PCM from
// the default sound input (16-bit stereo at 44100 Hz unless IAMStreamConfig chose otherwise), and input
// lines with IAMAudioInputMixer: the system mixer's source lines of that input, else four usual line
// names. It is registered in the audio input device category. Without a sound device it records
// silence in real time, so that a recording with sound still runs.
#include "pipeline/framework/MFSource.h"

#include <memory>
#include <vector>

class TAudioLinePin;
class TMFClassFactory;
class TWaveInPin;

// {FC4EE487-F3B7-4869-AE14-8998232B13F5}
inline constexpr CLSID CLSID_WaveInCapture = {
    0xfc4ee487, 0xf3b7, 0x4869, {0xae, 0x14, 0x89, 0x98, 0x23, 0x2b, 0x13, 0xf5}};

class TWaveInCapture : public TMFSource {
public:
    explicit TWaveInCapture(IUnknown* owner);
    ~TWaveInCapture() override;

    static TMFUnknown* CreateInstance(TMFClassFactory& factory, IUnknown* outer);

    // The output first, then the lines.
    int GetPinCount() override;
    TMFBasePin* GetPin(int index) override;
    TWaveInPin& Output() { return *m_output; }

private:
    TWaveInPin* m_output;  // owned by TMFSource's pin list
    std::vector<std::unique_ptr<TAudioLinePin>> m_lines;
};
