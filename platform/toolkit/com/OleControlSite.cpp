#include "toolkit/com/OleControlSite.h"

#include "toolkit/forms/Application.h"
#include "toolkit/forms/Form.h"

void TOleControlSite::SetExtension(std::unique_ptr<TOleSiteExtension> extension)
{
    m_extension = std::move(extension);
    if (m_extension)
        m_extension->m_outer = static_cast<IOleClientSite*>(this);
}

HRESULT TOleControlSite::QueryInterface(REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // A descendant's interfaces come first, as its own answers override the container's.
    if (m_extension && SUCCEEDED(m_extension->FindInterface(iid, object)))
        return S_OK;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *object = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *object = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
        *object = static_cast<IOleInPlaceFrame*>(this);
    else if (iid == IID_IOleControlSite)
        *object = static_cast<IOleControlSite*>(this);
    else if (iid == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG TOleControlSite::AddRef() noexcept
{
    return ++m_refs;
}

ULONG TOleControlSite::Release() noexcept
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT TOleControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) noexcept
{
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT TOleControlSite::GetContainer(IOleContainer** container) noexcept
{
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT TOleControlSite::GetWindow(HWND* window) noexcept
{
    if (!window)
        return E_POINTER;
    *window = m_control && m_control->HandleAllocated() ? m_control->Handle() : nullptr;
    return *window ? S_OK : E_FAIL;
}

HRESULT TOleControlSite::CanInPlaceActivate() noexcept
{
    return m_control && m_control->HandleAllocated() ? S_OK : S_FALSE;
}

HRESULT TOleControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                          LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) noexcept
{
    if (!frame || !document || !position || !clip || !frameInfo)
        return E_POINTER;
    *frame = nullptr;
    *document = nullptr;
    if (!m_control || !m_control->HandleAllocated())
        return E_FAIL;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *position = m_control->ClientRect();
    *clip = *position;
    frameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
    frameInfo->fMDIApp = FALSE;
    TForm* form = GetParentForm(m_control);
    frameInfo->hwndFrame = form && form->HandleAllocated() ? form->Handle() : m_control->Handle();
    frameInfo->haccel = nullptr;
    frameInfo->cAccelEntries = 0;
    return S_OK;
}

HRESULT TOleControlSite::OnInPlaceDeactivate() noexcept
{
    if (m_control)
        m_control->m_activeObject.Reset();
    return S_OK;
}

HRESULT TOleControlSite::OnPosRectChange(LPCRECT) noexcept
{
    // The control's size is ours to decide: the object is told it again.
    if (m_control)
        m_control->UpdateObjectRects();
    return S_OK;
}

HRESULT TOleControlSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) noexcept
{
    if (m_control)
        m_control->m_activeObject = object;
    return S_OK;
}

HRESULT TOleControlSite::GetExtendedControl(IDispatch** object) noexcept
{
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

HRESULT TOleControlSite::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TOleControlSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TOleControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept
{
    return E_NOTIMPL;
}

HRESULT TOleControlSite::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO*, UINT*) noexcept
{
    if (!m_control)
        return DISP_E_MEMBERNOTFOUND;
    return m_control->AmbientInvoke(dispid, flags, params, result);
}

bool TOleEventSink::Connect(IUnknown* object)
{
    ComPtr<IConnectionPointContainer> container;
    if (FAILED(object->QueryInterface(IID_PPV_ARGS(&container))))
        return false;
    if (FAILED(container->FindConnectionPoint(m_eventIID, &m_point)))
        return false;
    if (FAILED(m_point->Advise(static_cast<IDispatch*>(this), &m_cookie))) {
        m_point.Reset();
        return false;
    }
    return true;
}

void TOleEventSink::Disconnect() noexcept
{
    if (m_point)
        m_point->Unadvise(m_cookie);
    m_point.Reset();
    m_cookie = 0;
}

HRESULT TOleEventSink::QueryInterface(REFIID iid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_eventIID) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TOleEventSink::AddRef() noexcept
{
    return ++m_refs;
}

ULONG TOleEventSink::Release() noexcept
{
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT TOleEventSink::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TOleEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TOleEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept
{
    return E_NOTIMPL;
}

HRESULT TOleEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                              UINT*) noexcept
{
    if (!m_control || !params)
        return S_OK;
    try {
        m_control->DispatchEvent(dispid, *params);
    } catch (...) {
        // A handler's error is the program's to report; the object must not see it.
        if (Application)
            Application->HandleException(m_control);
    }
    return S_OK;
}
