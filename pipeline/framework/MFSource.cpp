#include "pipeline/framework/MFSource.h"

#include <vfwmsgs.h>

#include <algorithm>
#include <cwctype>
#include <optional>
#include <utility>

#include "pipeline/framework/MFSourceStream.h"

namespace {

// Whole-text integer conversion as the runtime's StrToInt reads it: a sign, then decimal digits or
// "$"/"0x" and hexadecimal digits.
std::optional<long long> TextToInteger(const wchar_t* text)
{
    const wchar_t* p = text;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    int base = 10;
    if (*p == L'$') {
        base = 16;
        ++p;
    } else if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) {
        base = 16;
        p += 2;
    }
    if (!*p)
        return std::nullopt;
    long long value = 0;
    for (; *p; ++p) {
        int digit;
        if (*p >= L'0' && *p <= L'9')
            digit = *p - L'0';
        else if (base == 16 && std::iswxdigit(*p))
            digit = std::towupper(*p) - L'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > 0x7FFFFFFFLL + 1)
            return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

TMFSource::TMFSource(String name, IUnknown* owner, const CLSID& clsid)
    : TMFBaseFilter(std::move(name), clsid, std::make_unique<TMFCritSec>(), owner)
{
}

TMFSource::~TMFSource()
{
    while (!m_pins.empty())
        delete m_pins.back();
}

int TMFSource::GetPinCount()
{
    TMFAutoLock lock(StateLock());
    return static_cast<int>(m_pins.size());
}

TMFBasePin* TMFSource::GetPin(int index)
{
    TMFAutoLock lock(StateLock());
    if (index < 0 || index >= static_cast<int>(m_pins.size()))
        return nullptr;
    return m_pins[index];
}

HRESULT STDMETHODCALLTYPE TMFSource::FindPin(LPCWSTR id, IPin** pin)
{
    if (!pin)
        return E_POINTER;
    *pin = nullptr;
    if (!id)
        return E_POINTER;
    const std::optional<long long> number = TextToInteger(id);
    if (!number)
        return TMFBaseFilter::FindPin(id, pin);
    TMFBasePin* found = *number >= 1 && *number <= 0x7FFFFFFF ? GetPin(static_cast<int>(*number - 1)) : nullptr;
    if (!found)
        return VFW_E_NOT_FOUND;
    *pin = found->Pin();
    (*pin)->AddRef();
    return S_OK;
}

HRESULT TMFSource::AddPin(TMFSourceStream* stream)
{
    TMFAutoLock lock(StateLock());
    try {
        m_pins.push_back(stream);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    IncrementPinVersion();
    return S_OK;
}

HRESULT TMFSource::RemovePin(TMFSourceStream* stream)
{
    const auto found = std::find(m_pins.begin(), m_pins.end(), stream);
    if (found == m_pins.end())
        return S_FALSE;
    m_pins.erase(found);
    IncrementPinVersion();
    return S_OK;
}

int TMFSource::FindPinNumber(IPin* pin)
{
    TMFAutoLock lock(StateLock());
    for (size_t i = 0; i < m_pins.size(); ++i)
        if (m_pins[i]->Pin() == pin)
            return static_cast<int>(i);
    return -1;
}
