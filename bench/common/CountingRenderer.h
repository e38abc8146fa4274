// Shared by the Windows benches of the capture road: a renderer that takes 24-bit RGB video and only
// counts what it is handed, the end of a graph whose cost is the source's alone.
#pragma once

#include "pipeline/framework/MFBaseRenderer.h"

#include <uuids.h>

#include <atomic>

namespace bench {

// {5C1B1D3E-2B8F-4E55-9E0A-7D1C3B6A9F21}
inline constexpr CLSID kCountingRendererClsid = {0x5C1B1D3E, 0x2B8F, 0x4E55,
                                                 {0x9E, 0x0A, 0x7D, 0x1C, 0x3B, 0x6A, 0x9F, 0x21}};

class TCountingRenderer : public TMFBaseRenderer {
public:
    TCountingRenderer() : TMFBaseRenderer(kCountingRendererClsid, L"Counting renderer", nullptr, nullptr) {}
    HRESULT CheckMediaType(const AM_MEDIA_TYPE* type) override
    {
        return type->majortype == MEDIATYPE_Video && type->subtype == MEDIASUBTYPE_RGB24 ? S_OK : E_FAIL;
    }
    HRESULT DoRenderSample(IMediaSample*) override
    {
        ++Rendered;
        return S_OK;
    }
    std::atomic<int> Rendered{0};
};

}  // namespace bench
