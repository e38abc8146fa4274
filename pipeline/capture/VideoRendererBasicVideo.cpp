// The renderer's IBasicVideo2: the connected format's figures; source and destination rectangles
// are not served (the picture always fills the window).
#include "pipeline/capture/VideoRenderer.h"

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_AvgTimePerFrame(REFTIME* time)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!time)
        return E_POINTER;
    *time = static_cast<REFTIME>(m_format.AvgTimePerFrame) / 10000000.0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_BitRate(LONG* rate)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!rate)
        return E_POINTER;
    *rate = static_cast<LONG>(m_format.dwBitRate);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_BitErrorRate(LONG* rate)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!rate)
        return E_POINTER;
    *rate = static_cast<LONG>(m_format.dwBitErrorRate);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_VideoWidth(LONG* width)
{
    LONG height;
    return width ? GetVideoSize(width, &height) : E_POINTER;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::get_VideoHeight(LONG* height)
{
    LONG width;
    return height ? GetVideoSize(&width, height) : E_POINTER;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::GetVideoSize(LONG* width, LONG* height)
{
    if (const HRESULT hr = CheckConnected(); FAILED(hr))
        return hr;
    if (!width || !height)
        return E_POINTER;
    *width = m_format.bmiHeader.biWidth;
    *height = m_format.bmiHeader.biHeight;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TVideoRenderer::put_SourceLeft(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_SourceLeft(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_SourceWidth(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_SourceWidth(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_SourceTop(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_SourceTop(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_SourceHeight(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_SourceHeight(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_DestinationLeft(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_DestinationLeft(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_DestinationWidth(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_DestinationWidth(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_DestinationTop(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_DestinationTop(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::put_DestinationHeight(LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::get_DestinationHeight(LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::SetSourcePosition(LONG, LONG, LONG, LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::GetSourcePosition(LONG*, LONG*, LONG*, LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::SetDefaultSourcePosition() { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::SetDestinationPosition(LONG, LONG, LONG, LONG) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::GetDestinationPosition(LONG*, LONG*, LONG*, LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::SetDefaultDestinationPosition() { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::GetVideoPaletteEntries(LONG, LONG, LONG*, LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::GetCurrentImage(LONG*, LONG*) { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::IsUsingDefaultSource() { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::IsUsingDefaultDestination() { return NotImplemented(); }
HRESULT STDMETHODCALLTYPE TVideoRenderer::GetPreferredAspectRatio(LONG*, LONG*) { return NotImplemented(); }
