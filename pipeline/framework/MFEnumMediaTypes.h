#pragma once
// IEnumMediaTypes over a pin's preferred types; out of step (VFW_E_ENUM_OUT_OF_SYNC) once the pin's
// type list changes, until Reset.
#include <windows.h>
#include <strmif.h>

#include "pipeline/framework/MFUnknown.h"

class TMFBasePin;

class TMFEnumMediaTypes : public TMFUnknown, public TMFImplements<TMFEnumMediaTypes, IEnumMediaTypes> {
public:
    TMFEnumMediaTypes(TMFBasePin* pin, const TMFEnumMediaTypes* source);
    ~TMFEnumMediaTypes() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** clone) override;

private:
    bool AreWeOutOfSync() const;

    int m_position = 0;
    TMFBasePin* m_pin;  // counted through its AddRef, which counts its filter
    LONG m_version = 0;
};
