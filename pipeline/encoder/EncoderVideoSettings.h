#pragma once
// The video-settings object of an encoder filter: values the recorder sets before the graph starts.
#include "pipeline/encoder/EncoderInterfaces.h"
#include "pipeline/encoder/EncoderParams.h"
#include "pipeline/framework/MFUnknown.h"

class TEncoderVideoSettings : public TMFUnknown,
                              public TMFImplements<TEncoderVideoSettings, IEncoderVideoSettings> {
public:
    TEncoderVideoSettings();

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE SetWidth(int width) override;
    HRESULT STDMETHODCALLTYPE SetHeight(int height) override;
    HRESULT STDMETHODCALLTYPE SetQuality(int percent) override;
    HRESULT STDMETHODCALLTYPE SetKeyFrameInterval(int frames) override;
    HRESULT STDMETHODCALLTYPE SetBitRate(int bitsPerSecond) override;

    // Refuses changes while the filter streams; the filter switches this.
    void SetLocked(bool locked) { m_locked = locked; }
    const TVideoSettings& Settings() const { return m_settings; }

private:
    HRESULT Change(int value, int TVideoSettings::*field, int highest);

    TVideoSettings m_settings;
    bool m_locked = false;
};
