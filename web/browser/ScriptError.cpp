#include "web/browser/WebCore.h"

#include "rtl/Format.h"

#include <mshtml.h>

namespace {

// A property of the page's event object, read by name as scripts see it.
String EventProperty(IDispatch* event, const wchar_t* name)
{
    DISPID dispid = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (FAILED(event->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid)))
        throw EOleError(Format(L"'%s' is not supported.", {String(name)}));
    DISPPARAMS none{};
    TVariantGuard value;
    OleCheck(event->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr,
                           nullptr));
    if (value.Get().vt == VT_EMPTY || value.Get().vt == VT_NULL)
        return String();
    OleCheck(::VariantChangeType(&value.Get(), &value.Get(), VARIANT_ALPHABOOL, VT_BSTR));
    return BstrToString(value.Get().bstrVal);
}

// The event object of the window whose document raised the error (the Exec input holds it).
ComPtr<IDispatch> ErrorEventObject(VARIANT* in)
{
    if (!in || (in->vt != VT_UNKNOWN && in->vt != VT_DISPATCH) || !in->punkVal)
        return nullptr;
    ComPtr<IHTMLDocument2> document;
    ComPtr<IHTMLWindow2> window;
    ComPtr<IHTMLEventObj> event;
    ComPtr<IDispatch> dispatch;
    if (FAILED(in->punkVal->QueryInterface(IID_PPV_ARGS(&document))) || FAILED(document->get_parentWindow(&window)) ||
        !window || FAILED(window->get_event(&event)) || !event || FAILED(event.As(&dispatch)))
        return nullptr;
    return dispatch;
}

}  // namespace

HRESULT TCustomEmbeddedBrowser::HandleScriptError(VARIANT* in, VARIANT* out)
{
    // The answer follows the action in force when the error came; the handler may change the
    // action for the errors after it.
    const TScriptErrorAction action = ScriptErrorAction();
    if (OnScriptError) {
        if (const ComPtr<IDispatch> event = ErrorEventObject(in)) {
            String line, character, code, message, url;
            try {
                line = EventProperty(event.Get(), L"errorline");
                character = EventProperty(event.Get(), L"errorCharacter");
                code = EventProperty(event.Get(), L"errorCode");
                message = EventProperty(event.Get(), L"errorMessage");
                url = EventProperty(event.Get(), L"errorUrl");
            } catch (const EOleError&) {
                // An event object without the error's properties: the error is answered all the
                // same, as the action says, and the handler is not asked about it.
                return AnswerScriptError(action, out);
            }
            TScriptErrorAction next = action;
            OnScriptError(this, line, character, code, message, url, next);
            SetScriptErrorAction(next);
        }
    }
    return AnswerScriptError(action, out);
}

HRESULT TCustomEmbeddedBrowser::AnswerScriptError(TScriptErrorAction action, VARIANT* out)
{
    if (action == eaAskUser)
        return S_FALSE;  // the control shows its own dialog
    if (out) {
        ::VariantClear(out);
        out->vt = VT_BOOL;
        out->boolVal = action == eaContinue ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
}
