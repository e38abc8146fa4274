#include "pipeline/system_filters/WaveInCapture.h"

#include "pipeline/system_filters/AudioLinePin.h"
#include "pipeline/system_filters/WaveInMixer.h"
#include "pipeline/system_filters/WaveInPin.h"

#include <new>

namespace {

// The lines a sound card's capture filter commonly shows, in the usual order: shown when the system
// mixer has no source lines, so that the recorder's line number still finds a line.
const wchar_t* const kLineNames[] = {L"Master Volume", L"Microphone", L"Line In", L"CD Audio"};

}  // namespace

TWaveInCapture::TWaveInCapture(IUnknown* owner)
    : TMFSource(L"Wave Input Capture", owner, CLSID_WaveInCapture)
{
    HRESULT hr = S_OK;
    m_output = new TWaveInPin(this, &hr);  // adds itself to the source's pins, which frees it
    auto mixer = std::make_shared<TWaveInMixer>();
    const std::vector<String> mixerLines = mixer->Lines();
    for (size_t i = 0; i < mixerLines.size(); ++i)
        m_lines.push_back(std::make_unique<TAudioLinePin>(this, &Lock(), mixerLines[i], mixer, i));
    if (mixerLines.empty())
        for (const wchar_t* name : kLineNames)
            m_lines.push_back(std::make_unique<TAudioLinePin>(this, &Lock(), name, nullptr, TAudioLinePin::kNoMixerLine));
}

TWaveInCapture::~TWaveInCapture() = default;

TMFUnknown* TWaveInCapture::CreateInstance(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TWaveInCapture(outer);
}

int TWaveInCapture::GetPinCount()
{
    return TMFSource::GetPinCount() + int(m_lines.size());
}

TMFBasePin* TWaveInCapture::GetPin(int index)
{
    const int outputs = TMFSource::GetPinCount();
    if (index < outputs)
        return TMFSource::GetPin(index);
    return size_t(index - outputs) < m_lines.size() ? m_lines[size_t(index - outputs)].get() : nullptr;
}
