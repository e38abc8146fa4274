#include "pipeline/encoder/EncoderVideoSettings.h"

#include <vfwmsgs.h>

namespace {

constexpr int kMaxFrameSide = 8192;  // more than any of our codecs takes; they refuse what they cannot do
constexpr int kMaxKeyFrameInterval = 600;

}  // namespace

TEncoderVideoSettings::TEncoderVideoSettings() : TMFUnknown(L"Encoder Video Settings", nullptr) {}

HRESULT STDMETHODCALLTYPE TEncoderVideoSettings::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == __uuidof(IEncoderVideoSettings))
        return GetInterface(static_cast<IEncoderVideoSettings*>(this), object);
    return TMFUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT TEncoderVideoSettings::Change(int value, int TVideoSettings::*field, int highest)
{
    if (m_locked)
        return VFW_E_NOT_STOPPED;
    if (value < 0 || value > highest)
        return E_INVALIDARG;
    m_settings.*field = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TEncoderVideoSettings::SetWidth(int width)
{
    return Change(width, &TVideoSettings::Width, kMaxFrameSide);
}

HRESULT STDMETHODCALLTYPE TEncoderVideoSettings::SetHeight(int height)
{
    return Change(height, &TVideoSettings::Height, kMaxFrameSide);
}

HRESULT STDMETHODCALLTYPE TEncoderVideoSettings::SetQuality(int percent)
{
    return Change(percent, &TVideoSettings::Quality, 100);
}

HRESULT STDMETHODCALLTYPE TEncoderVideoSettings::SetKeyFrameInterval(int frames)
{
    return Change(frames, &TVideoSettings::KeyFrameInterval, kMaxKeyFrameInterval);
}

HRESULT STDMETHODCALLTYPE TEncoderVideoSettings::SetBitRate(int bitsPerSecond)
{
    return Change(bitsPerSecond, &TVideoSettings::BitRate, INT_MAX);
}
