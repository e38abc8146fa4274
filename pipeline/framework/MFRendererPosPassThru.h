#pragma once
// The renderer's seeking object: it remembers the media times of the last sample rendered, so the
// current position comes from what was shown rather than from the upstream filter.
#include <windows.h>

#include "pipeline/framework/MFCritSec.h"
#include "pipeline/framework/MFPosPassThru.h"

class TMFRendererPosPassThru : public TMFPosPassThru {
public:
    TMFRendererPosPassThru(String name, IUnknown* owner, HRESULT* result, IPin* pin);

    HRESULT RegisterMediaTime(IMediaSample* sample);
    HRESULT ResetMediaTime();
    // At the end of the stream the position moves to the upstream stop position.
    HRESULT EOS();

protected:
    HRESULT GetMediaTime(LONGLONG* start, LONGLONG* stop) override;

private:
    TMFCritSec m_positionLock;
    LONGLONG m_startMedia = 0;
    LONGLONG m_endMedia = 0;
    bool m_reset = true;
};
