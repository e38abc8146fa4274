#pragma once
// The recording side of the system mixer for the default sound input: the source lines that feed
// waveIn and the switch that picks them, which is a selector on the wave-in line (a multiplexer that
// takes one source, or a mixer list that takes several), else each source's own mute. Wine's mixer shows
// a wave-in line without sources: there Lines() is empty and nothing can be switched.
#include "rtl/String.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

class TWaveInMixer {
public:
    TWaveInMixer();
    ~TWaveInMixer();
    TWaveInMixer(const TWaveInMixer&) = delete;
    TWaveInMixer& operator=(const TWaveInMixer&) = delete;

    // The names of the source lines, in the mixer's order.
    std::vector<String> Lines() const;
    // Switches source line `line` into the recording or out of it. E_INVALIDARG for a line the mixer
    // does not have; E_NOTIMPL when it has no switch for it; E_FAIL when the mixer refuses.
    HRESULT Enable(size_t line, bool enable);

private:
    struct TSourceLine {
        String Name;
        DWORD LineId;
        DWORD MuteControl;  // 0: none
    };
    void ReadSelector(DWORD destinationLineId);
    bool QueryControl(DWORD lineId, DWORD controlType, MIXERCONTROLW& control) const;
    HRESULT SetSelector(DWORD lineId, bool enable);
    HRESULT SetMute(DWORD control, bool mute);

    HMIXER m_mixer = nullptr;
    std::vector<TSourceLine> m_lines;
    DWORD m_selector = 0;  // the wave-in line's multiplexer or mixer control; 0: none
    bool m_selectsOne = false;
    std::vector<uint32_t> m_selectorLineIds;  // the source line of each of the selector's items
};

// Which items of a wave-in selector are on after line `lineId` is switched: a multiplexer keeps exactly
// one item on (so switching its line off changes nothing), a mixer list switches that item alone.
std::vector<bool> SelectMixerLine(std::vector<bool> items, const std::vector<uint32_t>& itemLineIds,
                                  uint32_t lineId, bool enable, bool selectsOne);
