// The stand-in's automation side: its properties, a navigation with the events the platform's
// control raises for it, and the zoom commands.
#include "web/browser/standin/StandInBrowser.h"

#include <exdispid.h>

namespace {

constexpr UINT kContinueNavigation = WM_APP + 1;
constexpr DISPID kReadyStateProperty = -525;

VARIANT ByRefVariant(VARIANT* value)
{
    VARIANT reference;
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = value;
    return reference;
}

VARIANT DispatchArgument(IDispatch* value)
{
    VARIANT argument;
    argument.vt = VT_DISPATCH;
    argument.pdispVal = value;
    return argument;
}

VARIANT TextArgument(BSTR text)
{
    VARIANT argument;
    argument.vt = VT_BSTR;
    argument.bstrVal = text;
    return argument;
}

std::wstring UrlOf(const VARIANT* url)
{
    if (url && url->vt == VT_BSTR && url->bstrVal)
        return url->bstrVal;
    if (url && url->vt == (VT_BYREF | VT_VARIANT))
        return UrlOf(url->pvarVal);
    return L"";
}

}  // namespace

HRESULT TStandInBrowser::GetTypeInfoCount(UINT* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TStandInBrowser::GetTypeInfo(UINT, LCID, ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TStandInBrowser::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept
{
    return DISP_E_UNKNOWNNAME;
}

HRESULT TStandInBrowser::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO*, UINT*) noexcept
{
    if (dispid == kAskHostMethod && (flags & DISPATCH_METHOD)) {
        if (!params || params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR)
            return DISP_E_BADPARAMCOUNT;
        const std::wstring answer = AskHost(params->rgvarg[0].bstrVal ? params->rgvarg[0].bstrVal : L"");
        if (result) {
            ::VariantInit(result);
            result->vt = VT_BSTR;
            result->bstrVal = ::SysAllocString(answer.c_str());
        }
        return S_OK;
    }
    if (flags & DISPATCH_PROPERTYGET) {
        if (!result)
            return E_POINTER;
        ::VariantInit(result);
        if (dispid == kReadyStateProperty) {
            result->vt = VT_I4;
            result->lVal = m_readyState;
            return S_OK;
        }
        if (dispid == 404) {  // StatusText
            result->vt = VT_BSTR;
            result->bstrVal = ::SysAllocString(L"");
            return S_OK;
        }
        if (dispid == 405) {  // ToolBar
            result->vt = VT_I4;
            result->lVal = 0;
            return S_OK;
        }
        if (dispid >= 402 && dispid <= 556) {
            const auto it = m_boolProperties.find(dispid);
            result->vt = VT_BOOL;
            result->boolVal = it == m_boolProperties.end() ? VARIANT_FALSE : it->second;
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    if ((flags & DISPATCH_PROPERTYPUT) && dispid >= 402 && dispid <= 556) {
        if (!params || params->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        VARIANT value;
        ::VariantInit(&value);
        if (FAILED(::VariantChangeType(&value, &params->rgvarg[0], 0, VT_BOOL)))
            return DISP_E_TYPEMISMATCH;
        m_boolProperties[dispid] = value.boolVal;
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TStandInBrowser::Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) noexcept
{
    StartNavigation(url ? url : L"");
    return S_OK;
}

HRESULT TStandInBrowser::Navigate2(VARIANT* url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) noexcept
{
    StartNavigation(UrlOf(url));
    return S_OK;
}

void TStandInBrowser::StartNavigation(const std::wstring& url)
{
    // The platform's control asks for the user agent and the download flags before it sends a
    // request, and raises BeforeNavigate2 at once; the rest follows from its message loop.
    m_lastUserAgent = AskAmbient(-5513);
    AskAmbient(-5512);
    BSTR text = ::SysAllocString(url.c_str());
    VARIANT address = TextArgument(text);
    VARIANT empty[4];
    for (VARIANT& each : empty)
        ::VariantInit(&each);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT cancelArgument;
    cancelArgument.vt = VT_BYREF | VT_BOOL;
    cancelArgument.pboolVal = &cancel;
    Fire(DISPID_BEFORENAVIGATE2, {DispatchArgument(static_cast<IWebBrowser2*>(this)), ByRefVariant(&address),
                                  ByRefVariant(&empty[0]), ByRefVariant(&empty[1]), ByRefVariant(&empty[2]),
                                  ByRefVariant(&empty[3]), cancelArgument});
    ::SysFreeString(text);
    if (cancel != VARIANT_FALSE)
        return;
    m_pendingUrl = url;
    m_readyState = READYSTATE_LOADING;
    ::PostMessageW(m_notify, kContinueNavigation, 0, 0);
}

void TStandInBrowser::ContinueNavigation()
{
    if (m_pendingUrl.empty() && m_readyState != READYSTATE_LOADING)
        return;
    m_url = m_pendingUrl;
    m_pendingUrl.clear();
    BSTR text = ::SysAllocString(m_url.c_str());
    VARIANT address = TextArgument(text);
    IDispatch* self = static_cast<IWebBrowser2*>(this);
    Fire(DISPID_DOWNLOADBEGIN, {});
    Fire(DISPID_NAVIGATECOMPLETE2, {DispatchArgument(self), ByRefVariant(&address)});
    Fire(DISPID_TITLECHANGE, {TextArgument(text)});
    Fire(DISPID_DOWNLOADCOMPLETE, {});
    m_readyState = READYSTATE_COMPLETE;
    Fire(DISPID_DOCUMENTCOMPLETE, {DispatchArgument(self), ByRefVariant(&address)});
    ::SysFreeString(text);
}

void TStandInBrowser::Fire(DISPID dispid, std::vector<VARIANT> arguments)
{
    const ComPtr<IWebBrowser2> keepAlive(this);  // a handler may release the control
    m_events->Fire(dispid, std::move(arguments));
}

HRESULT TStandInBrowser::ExecWB(OLECMDID command, OLECMDEXECOPT, VARIANT*, VARIANT* out) noexcept
{
    if (command == OLECMDID_GETZOOMRANGE && out) {
        ::VariantInit(out);
        out->vt = VT_I4;
        out->lVal = MAKELONG(0, 4);
        return S_OK;
    }
    if (command == OLECMDID_ZOOM)
        return S_OK;
    return OLECMDERR_E_NOTSUPPORTED;
}

HRESULT TStandInBrowser::get_Document(IDispatch** document) noexcept
{
    if (!document)
        return E_POINTER;
    *document = nullptr;
    return S_FALSE;
}

HRESULT TStandInBrowser::get_ReadyState(READYSTATE* state) noexcept
{
    if (!state)
        return E_POINTER;
    *state = m_readyState;
    return S_OK;
}

HRESULT TStandInBrowser::get_Busy(VARIANT_BOOL* busy) noexcept
{
    if (!busy)
        return E_POINTER;
    *busy = m_readyState == READYSTATE_LOADING ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT TStandInBrowser::get_LocationURL(BSTR* url) noexcept
{
    if (!url)
        return E_POINTER;
    *url = ::SysAllocString(m_url.c_str());
    return S_OK;
}
