#include "toolkit/com/OleControl.h"

#include "toolkit/com/OleControlSite.h"

#include <algorithm>

namespace {

constexpr LCID kUserLocale = LOCALE_USER_DEFAULT;

void SetBoolResult(VARIANT* result, bool value)
{
    result->vt = VT_BOOL;
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

String ExcepInfoText(const EXCEPINFO& info)
{
    String text = info.bstrDescription ? BstrToString(info.bstrDescription) : String();
    if (text.empty() && info.bstrSource)
        text = BstrToString(info.bstrSource);
    return text;
}

TOleControl::TOleControl(TComponent* owner, const TControlData& controlData)
    : TWinControl(owner), m_controlData(controlData)
{
    SetTabStop(true);
}

TOleControl::~TOleControl()
{
    DestroyOleObject();
}

void TOleControl::SetSiteExtension(std::unique_ptr<TOleSiteExtension> extension)
{
    if (m_site)
        m_site->SetExtension(std::move(extension));
    else
        m_pendingExtension = std::move(extension);
}

IOleObject* TOleControl::OleObject()
{
    if (!m_oleObject)
        CreateOleObject();
    return m_oleObject.Get();
}

IDispatch* TOleControl::ControlDispatch()
{
    OleObject();
    if (!m_dispatch)
        throw EOleSysError(E_NOINTERFACE);
    return m_dispatch.Get();
}

void TOleControl::CreateOleObject()
{
    if (m_creating)
        throw EOleSysError(E_UNEXPECTED);
    m_creating = true;
    struct TCreatingFlag {
        bool& flag;
        ~TCreatingFlag() { flag = false; }
    } creatingFlag{m_creating};

    ComPtr<IOleObject> object;
    OleCheck(::CoCreateInstance(m_controlData.ClassID, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_PPV_ARGS(&object)));
    auto site = AdoptNew(new TOleControlSite(this));
    site->SetExtension(std::move(m_pendingExtension));
    DWORD miscStatus = 0;
    object->GetMiscStatus(DVASPECT_CONTENT, &miscStatus);
    if (miscStatus & OLEMISC_SETCLIENTSITEFIRST)
        object->SetClientSite(static_cast<IOleClientSite*>(site.Get()));
    ComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(object.As(&persist)))
        persist->InitNew();
    if (!(miscStatus & OLEMISC_SETCLIENTSITEFIRST))
        object->SetClientSite(static_cast<IOleClientSite*>(site.Get()));
    object.As(&m_dispatch);
    auto sink = AdoptNew(new TOleEventSink(this, m_controlData.EventIID));
    if (!sink->Connect(object.Get()))
        sink.Reset();
    m_site = std::move(site);
    m_eventSink = std::move(sink);
    m_oleObject = std::move(object);
    if (HandleAllocated())
        ActivateInPlace();
}

void TOleControl::DestroyOleObject()
{
    if (!m_oleObject) {
        if (m_site)
            m_site->Detach();
        if (m_pendingExtension)
            m_pendingExtension->ControlGone();
        return;
    }
    if (m_eventSink) {
        m_eventSink->Disconnect();
        m_eventSink->Detach();
        m_eventSink.Reset();
    }
    DeactivateInPlace();
    // Close before the site goes: the object may still ask its site while it closes.
    m_oleObject->Close(OLECLOSE_NOSAVE);
    m_oleObject->SetClientSite(nullptr);
    m_site->Detach();
    m_activeObject.Reset();
    m_inPlaceObject.Reset();
    m_dispatch.Reset();
    m_oleObject.Reset();
    m_site.Reset();
}

void TOleControl::ActivateInPlace()
{
    if (!m_oleObject || !HandleAllocated())
        return;
    RECT rect = ClientRect();
    const HRESULT hr = m_oleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr,
                                           static_cast<IOleClientSite*>(m_site.Get()), 0, Handle(), &rect);
    if (FAILED(hr))
        return;  // the object stays windowless; its properties still work
    if (SUCCEEDED(m_oleObject.As(&m_inPlaceObject)))
        m_inPlaceObject->GetWindow(&m_objectWindow);
    UpdateObjectRects();
}

void TOleControl::DeactivateInPlace()
{
    if (m_inPlaceObject)
        m_inPlaceObject->InPlaceDeactivate();
    m_inPlaceObject.Reset();
    m_activeObject.Reset();
    m_objectWindow = nullptr;
}

void TOleControl::UpdateObjectRects()
{
    if (!HandleAllocated())
        return;
    const RECT rect = ClientRect();
    if (m_inPlaceObject)
        m_inPlaceObject->SetObjectRects(&rect, &rect);
    else if (m_objectWindow && ::IsWindow(m_objectWindow))
        ::MoveWindow(m_objectWindow, 0, 0, rect.right, rect.bottom, TRUE);
}

void TOleControl::CreateWnd()
{
    TWinControl::CreateWnd();
    if (m_oleObject)
        ActivateInPlace();
    else
        OleObject();  // activates in place once made
}

void TOleControl::DestroyWnd()
{
    DeactivateInPlace();
    TWinControl::DestroyWnd();
}

void TOleControl::WndProc(TMessage& message)
{
    if (message.Msg >= CN_KEYDOWN && message.Msg <= CN_BASE + WM_SYSDEADCHAR && TranslateObjectAccelerator(message))
        return;
    switch (message.Msg) {
    case WM_SIZE:
        TWinControl::WndProc(message);
        UpdateObjectRects();
        return;
    case WM_SETFOCUS:
        TWinControl::WndProc(message);
        // The object's window holds the keyboard, never our container.
        if (m_objectWindow && !UIActivateObject() && ::IsWindow(m_objectWindow))
            ::SetFocus(m_objectWindow);
        return;
    case WM_ERASEBKGND:
        if (m_objectWindow) {
            message.Result = 1;  // the object covers all of us
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::WndProc(message);
}

bool TOleControl::TranslateObjectAccelerator(TMessage& message)
{
    if (!m_activeObject)
        return false;
    MSG msg{};
    msg.hwnd = ::GetFocus();
    msg.message = message.Msg - CN_BASE;
    msg.wParam = message.WParam;
    msg.lParam = message.LParam;
    msg.time = ::GetMessageTime();
    const DWORD pos = ::GetMessagePos();
    msg.pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    const ComPtr<IOleInPlaceActiveObject> object = m_activeObject;  // a handler may deactivate it
    if (object->TranslateAccelerator(&msg) == S_OK) {
        message.Result = 1;
        return true;
    }
    return false;
}

HRESULT TOleControl::DoVerb(LONG verb)
{
    if (!OleObject() || !HandleAllocated())
        return E_UNEXPECTED;
    RECT rect = ClientRect();
    return m_oleObject->DoVerb(verb, nullptr, static_cast<IOleClientSite*>(m_site.Get()), 0, Handle(), &rect);
}

bool TOleControl::UIActivateObject()
{
    return m_oleObject && HandleAllocated() && SUCCEEDED(DoVerb(OLEIVERB_UIACTIVATE));
}

void TOleControl::AmbientPropertyChanged(DISPID dispid)
{
    if (!m_oleObject)
        return;
    ComPtr<IOleControl> control;
    if (SUCCEEDED(m_oleObject.As(&control)))
        control->OnAmbientPropertyChange(dispid);
}

HRESULT TOleControl::AmbientInvoke(DISPID dispid, WORD flags, DISPPARAMS*, VARIANT* result)
{
    if (!(flags & DISPATCH_PROPERTYGET) || !result)
        return DISP_E_MEMBERNOTFOUND;
    ::VariantInit(result);
    switch (dispid) {
    case DISPID_AMBIENT_USERMODE:
        SetBoolResult(result, !ComponentState().Contains(csDesigning));
        return S_OK;
    case DISPID_AMBIENT_UIDEAD:
        SetBoolResult(result, !Enabled());
        return S_OK;
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_DISPLAYASDEFAULT:
    case DISPID_AMBIENT_MESSAGEREFLECT:
        SetBoolResult(result, false);
        return S_OK;
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
        SetBoolResult(result, true);
        return S_OK;
    case DISPID_AMBIENT_LOCALEID:
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(kUserLocale);
        return S_OK;
    case DISPID_AMBIENT_BACKCOLOR:
        result->vt = VT_I4;
        result->lVal = static_cast<LONG>(Color());
        return S_OK;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

void TOleControl::DispatchEvent(DISPID dispid, DISPPARAMS& params)
{
    const auto& ids = m_controlData.EventDispIDs;
    const auto it = std::find(ids.begin(), ids.end(), dispid);
    if (it != ids.end())
        InvokeEvent(static_cast<int>(it - ids.begin()), params);
}

void TOleControl::InvokeEvent(int, DISPPARAMS&) {}

namespace {

void RaiseInvokeError(HRESULT hr, EXCEPINFO& info)
{
    if (hr == DISP_E_EXCEPTION) {
        if (info.pfnDeferredFillIn)
            info.pfnDeferredFillIn(&info);
        const String text = ExcepInfoText(info);
        const HRESULT code = info.scode ? info.scode : E_FAIL;
        ::SysFreeString(info.bstrSource);
        ::SysFreeString(info.bstrDescription);
        ::SysFreeString(info.bstrHelpFile);
        if (!text.empty())
            throw EOleSysError(text, code);
        throw EOleSysError(code);
    }
    throw EOleSysError(hr);
}

}  // namespace

void TOleControl::GetProperty(DISPID dispid, VARIANT& value)
{
    DISPPARAMS none{};
    EXCEPINFO info{};
    ::VariantClear(&value);
    const HRESULT hr =
        ControlDispatch()->Invoke(dispid, IID_NULL, kUserLocale, DISPATCH_PROPERTYGET, &none, &value, &info, nullptr);
    if (FAILED(hr))
        RaiseInvokeError(hr, info);
}

void TOleControl::SetProperty(DISPID dispid, const VARIANT& value)
{
    VARIANT argument = value;  // Invoke does not change its arguments
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&argument, &named, 1, 1};
    EXCEPINFO info{};
    const HRESULT hr =
        ControlDispatch()->Invoke(dispid, IID_NULL, kUserLocale, DISPATCH_PROPERTYPUT, &params, nullptr, &info, nullptr);
    if (FAILED(hr))
        RaiseInvokeError(hr, info);
}

bool TOleControl::GetBoolProp(DISPID dispid)
{
    TVariantGuard value;
    GetProperty(dispid, value.Get());
    OleCheck(::VariantChangeType(&value.Get(), &value.Get(), 0, VT_BOOL));
    return value.Get().boolVal != VARIANT_FALSE;
}

void TOleControl::SetBoolProp(DISPID dispid, bool value)
{
    VARIANT argument;
    argument.vt = VT_BOOL;
    argument.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    SetProperty(dispid, argument);
}

String TOleControl::GetStringProp(DISPID dispid)
{
    TVariantGuard value;
    GetProperty(dispid, value.Get());
    if (value.Get().vt == VT_EMPTY || value.Get().vt == VT_NULL)
        return String();
    OleCheck(::VariantChangeType(&value.Get(), &value.Get(), 0, VT_BSTR));
    return BstrToString(value.Get().bstrVal);
}

int TOleControl::GetIntProp(DISPID dispid)
{
    TVariantGuard value;
    GetProperty(dispid, value.Get());
    OleCheck(::VariantChangeType(&value.Get(), &value.Get(), 0, VT_I4));
    return value.Get().lVal;
}

void TOleControl::InvokeMethod(DISPID dispid, const std::vector<VARIANT>& arguments, VARIANT* result)
{
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO info{};
    if (result)
        ::VariantClear(result);
    const HRESULT hr =
        ControlDispatch()->Invoke(dispid, IID_NULL, kUserLocale, DISPATCH_METHOD, &params, result, &info, nullptr);
    if (FAILED(hr))
        RaiseInvokeError(hr, info);
}
