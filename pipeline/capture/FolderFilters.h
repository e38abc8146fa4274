#pragma once
// The filters a recording needs that the program folder carries itself, found without any registration:
// the folder records wherever it is copied, for a user without administrator rights, from a read-only
// folder, and nothing is written to the registry. "cvfilters.dll" holds stand-ins for system filters that
// a platform lacks (Wine has no Infinite Pin Tee and no colour-space converter) or has in a form a
// recording cannot use (Wine's file writer gives the multiplexer no stream, its AVI multiplexer refuses
// sound, its audio capture shows no pins); "VevoduZidizo.DLL" is the encoder component. The system's own
// filter comes first wherever it does the job (on Windows always); otherwise the stand-in is made straight
// from its DLL beside the program, through the DLL's class factory.
#include "rtl/String.h"

#include <windows.h>
#include <strmif.h>

#include <vector>

// A component of the program folder, as the message that misses it names it.
struct TFolderComponent {
    const wchar_t* Name;
    const wchar_t* File;  // in the program folder
};

extern const TFolderComponent kEncoderComponent;
extern const TFolderComponent kSoundInputComponent;

// The folder's stand-in for the system's class `clsid`; null when the folder carries none.
const TFolderComponent* StandInFor(REFCLSID clsid);
// The recording takes the folder's stand-in for `clsid` rather than the system's own: the system has no
// such class, or (under Wine) has it in a form a recording cannot use.
bool UsesStandIn(REFCLSID clsid);
// A filter of the system's class `clsid` as a recording uses it (see UsesStandIn). When it cannot be made
// and the folder carries the class, `missing` (when given) names the folder's component, else null.
HRESULT CreateRecordingFilter(REFCLSID clsid, IBaseFilter** filter, const TFolderComponent** missing = nullptr);
// The folder's stand-in for `clsid` made from its DLL, whatever the system has.
HRESULT CreateStandIn(REFCLSID clsid, IBaseFilter** filter);

// The sound inputs a recording can use, in the order the lists show them: the system's audio input
// devices whose filter delivers sound (it has an output pin), then, when the system offers none that
// does, the folder's own input over waveIn. Indexes are those of this order.
class TAudioInputs {
public:
    TAudioInputs();

    int Count() const { return static_cast<int>(m_entries.size()); }
    const String& Name(int index) const { return m_entries.at(static_cast<size_t>(index)).Name; }
    // A new filter of input `index`; null when the index is outside the list or the input cannot be made.
    IBaseFilter* Bind(int index) const;

private:
    struct TEntry {
        String Name;
        int SystemIndex;  // in the system's device order; -1 for the folder's own input
    };
    std::vector<TEntry> m_entries;
};
