#pragma once
// A source filter that owns a list of output pins, each a TMFSourceStream with its own streaming thread.
#include <windows.h>

#include <vector>

#include "pipeline/framework/MFBaseFilter.h"

class TMFSourceStream;

class TMFSource : public TMFBaseFilter {
public:
    TMFSource(String name, IUnknown* owner, const CLSID& clsid);
    // Frees the pins, newest first.
    ~TMFSource() override;

    int GetPinCount() override;
    TMFBasePin* GetPin(int index) override;
    // Pin ids are their 1-based numbers ("1" is the first pin); other ids are pin names.
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;

    HRESULT AddPin(TMFSourceStream* stream);
    // S_FALSE when the stream is not ours. Runs from the stream's destructor, without the lock.
    HRESULT RemovePin(TMFSourceStream* stream);
    // Index of the pin whose IPin is `pin`, or -1.
    int FindPinNumber(IPin* pin);
    TMFCritSec& StateLock() { return Lock(); }

private:
    // Owned: each stream removes itself in its destructor, which ~TMFSource runs.
    std::vector<TMFSourceStream*> m_pins;
};
