#include "pipeline/system_filters/WaveInMixer.h"

#include <algorithm>

namespace {

template <typename T>
MIXERCONTROLDETAILS Details(DWORD control, DWORD items, T* values)
{
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof(details);
    details.dwControlID = control;
    details.cChannels = 1;  // one value for all channels
    details.cMultipleItems = items;
    details.cbDetails = sizeof(T);
    details.paDetails = values;
    return details;
}

}  // namespace

TWaveInMixer::TWaveInMixer()
{
    // Mixer 0 of the wave-in devices is the one behind the default input that TWaveInRecorder opens.
    HMIXER mixer = nullptr;
    if (::mixerOpen(&mixer, 0, 0, 0, MIXER_OBJECTF_WAVEIN) != MMSYSERR_NOERROR)
        return;
    m_mixer = mixer;
    MIXERLINEW destination{};
    destination.cbStruct = sizeof(destination);
    destination.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    if (::mixerGetLineInfoW(reinterpret_cast<HMIXEROBJ>(m_mixer), &destination,
                            MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR)
        return;
    for (DWORD source = 0; source < destination.cConnections; ++source) {
        MIXERLINEW line{};
        line.cbStruct = sizeof(line);
        line.dwDestination = destination.dwDestination;
        line.dwSource = source;
        if (::mixerGetLineInfoW(reinterpret_cast<HMIXEROBJ>(m_mixer), &line,
                                MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR)
            continue;
        MIXERCONTROLW mute{};
        const DWORD muteControl = QueryControl(line.dwLineID, MIXERCONTROL_CONTROLTYPE_MUTE, mute) ? mute.dwControlID : 0;
        m_lines.push_back({line.szName, line.dwLineID, muteControl});
    }
    if (!m_lines.empty())
        ReadSelector(destination.dwLineID);
}

TWaveInMixer::~TWaveInMixer()
{
    if (m_mixer)
        ::mixerClose(m_mixer);
}

std::vector<String> TWaveInMixer::Lines() const
{
    std::vector<String> names;
    for (const TSourceLine& line : m_lines)
        names.push_back(line.Name);
    return names;
}

HRESULT TWaveInMixer::Enable(size_t line, bool enable)
{
    if (line >= m_lines.size())
        return E_INVALIDARG;
    const TSourceLine& source = m_lines[line];
    if (m_selector && std::find(m_selectorLineIds.begin(), m_selectorLineIds.end(), source.LineId) !=
                          m_selectorLineIds.end())
        return SetSelector(source.LineId, enable);
    if (source.MuteControl)
        return SetMute(source.MuteControl, !enable);
    return E_NOTIMPL;
}

bool TWaveInMixer::QueryControl(DWORD lineId, DWORD controlType, MIXERCONTROLW& control) const
{
    MIXERLINECONTROLSW query{};
    query.cbStruct = sizeof(query);
    query.dwLineID = lineId;
    query.dwControlType = controlType;
    query.cControls = 1;
    query.cbmxctrl = sizeof(MIXERCONTROLW);
    query.pamxctrl = &control;
    control = MIXERCONTROLW{};
    control.cbStruct = sizeof(control);
    return ::mixerGetLineControlsW(reinterpret_cast<HMIXEROBJ>(m_mixer), &query,
                                   MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) == MMSYSERR_NOERROR;
}

void TWaveInMixer::ReadSelector(DWORD destinationLineId)
{
    MIXERCONTROLW control{};
    m_selectsOne = QueryControl(destinationLineId, MIXERCONTROL_CONTROLTYPE_MUX, control);
    if (!m_selectsOne && !QueryControl(destinationLineId, MIXERCONTROL_CONTROLTYPE_MIXER, control))
        return;
    if (control.cMultipleItems == 0)
        return;
    std::vector<MIXERCONTROLDETAILS_LISTTEXTW> items(control.cMultipleItems);
    MIXERCONTROLDETAILS details = Details(control.dwControlID, control.cMultipleItems, items.data());
    if (::mixerGetControlDetailsW(reinterpret_cast<HMIXEROBJ>(m_mixer), &details,
                                  MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_LISTTEXT) != MMSYSERR_NOERROR)
        return;
    for (const auto& item : items)
        m_selectorLineIds.push_back(item.dwParam1);  // the source line the item stands for
    m_selector = control.dwControlID;
}

HRESULT TWaveInMixer::SetSelector(DWORD lineId, bool enable)
{
    const auto count = DWORD(m_selectorLineIds.size());
    std::vector<MIXERCONTROLDETAILS_BOOLEAN> values(count);
    MIXERCONTROLDETAILS details = Details(m_selector, count, values.data());
    const auto object = reinterpret_cast<HMIXEROBJ>(m_mixer);
    if (::mixerGetControlDetailsW(object, &details, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
        MMSYSERR_NOERROR)
        return E_FAIL;
    std::vector<bool> items;
    for (const auto& value : values)
        items.push_back(value.fValue != 0);
    items = SelectMixerLine(std::move(items), m_selectorLineIds, lineId, enable, m_selectsOne);
    for (DWORD i = 0; i < count; ++i)
        values[i].fValue = items[i];
    return ::mixerSetControlDetails(object, &details, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) ==
                   MMSYSERR_NOERROR
               ? S_OK
               : E_FAIL;
}

HRESULT TWaveInMixer::SetMute(DWORD control, bool mute)
{
    MIXERCONTROLDETAILS_BOOLEAN value{mute};
    MIXERCONTROLDETAILS details = Details(control, 0, &value);
    return ::mixerSetControlDetails(reinterpret_cast<HMIXEROBJ>(m_mixer), &details,
                                    MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR
               ? S_OK
               : E_FAIL;
}

std::vector<bool> SelectMixerLine(std::vector<bool> items, const std::vector<uint32_t>& itemLineIds,
                                  uint32_t lineId, bool enable, bool selectsOne)
{
    const auto found = std::find(itemLineIds.begin(), itemLineIds.end(), lineId);
    if (found == itemLineIds.end() || items.size() != itemLineIds.size())
        return items;
    const auto index = size_t(found - itemLineIds.begin());
    if (!selectsOne) {
        items[index] = enable;
    } else if (enable) {
        std::fill(items.begin(), items.end(), false);
        items[index] = true;
    }
    return items;
}
