#pragma once
// An input line of the audio capture filter (microphone, line in...): it never connects; it is there
// so that the recorder can list the lines and enable one through IAMAudioInputMixer. A line of the
// system mixer is switched there; a line the mixer lacks (Wine's has none) only keeps its switch, and
// the sound comes from the default input whichever line is enabled.
#include "pipeline/framework/MFBaseInputPin.h"

#include <memory>

class TWaveInMixer;

class TAudioLinePin : public TMFBaseInputPin, public TMFImplements<TAudioLinePin, IAMAudioInputMixer> {
public:
    static constexpr size_t kNoMixerLine = size_t(-1);

    // `mixerLine` indexes `mixer`'s lines, or is kNoMixerLine.
    TAudioLinePin(TMFBaseFilter* filter, TMFCritSec* lock, String lineName, std::shared_ptr<TWaveInMixer> mixer,
                  size_t mixerLine);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override;

    // IAMAudioInputMixer: the enable switch, into the system mixer where it has the line; the levels are
    // not ours to set.
    HRESULT STDMETHODCALLTYPE put_Enable(BOOL enable) override;
    HRESULT STDMETHODCALLTYPE get_Enable(BOOL* enable) override;
    HRESULT STDMETHODCALLTYPE put_Mono(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Mono(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_MixLevel(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_MixLevel(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Pan(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Pan(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Loudness(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Loudness(BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Treble(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Treble(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_TrebleRange(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Bass(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Bass(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BassRange(double*) override { return E_NOTIMPL; }

private:
    std::shared_ptr<TWaveInMixer> m_mixer;
    size_t m_mixerLine;
    bool m_enabled = false;
};
