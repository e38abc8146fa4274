#pragma once
// IEnumPins over a filter's pins. After the filter's pin set changes it starts over from the first
// pin but never hands out a pin it has handed out already.
#include <windows.h>
#include <strmif.h>

#include <vector>

#include "pipeline/framework/MFUnknown.h"

class TMFBaseFilter;
class TMFBasePin;

class TMFEnumPins : public TMFUnknown, public TMFImplements<TMFEnumPins, IEnumPins> {
public:
    // A fresh enumerator, or a copy of `source` at the same position.
    TMFEnumPins(TMFBaseFilter* filter, const TMFEnumPins* source);
    ~TMFEnumPins() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IPin** pins, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumPins** clone) override;

private:
    bool AreWeOutOfSync() const;
    void Refresh();

    int m_position = 0;
    int m_pinCount = 0;
    TMFBaseFilter* m_filter;  // counted through its delegating AddRef
    LONG m_version = 0;
    std::vector<TMFBasePin*> m_pinCache;
};
