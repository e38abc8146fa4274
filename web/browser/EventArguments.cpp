#include "web/browser/EventArguments.h"

#include "toolkit/com/ComHelpers.h"

namespace {

const VARIANT& EmptyVariant()
{
    static const VARIANT empty = [] {
        VARIANT value;
        ::VariantInit(&value);
        return value;
    }();
    return empty;
}

// A by-reference VARIANT* (VT_BYREF | VT_VARIANT) stands for the VARIANT it points to.
const VARIANT* Resolved(const VARIANT* value)
{
    if (value && value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal)
        return value->pvarVal;
    return value;
}

}  // namespace

VARIANT* TEventArguments::Raw(unsigned index) const
{
    if (!m_params.rgvarg || index >= m_params.cArgs)
        return nullptr;
    return &m_params.rgvarg[m_params.cArgs - 1 - index];
}

const VARIANT& TEventArguments::Variant(unsigned index) const
{
    const VARIANT* value = Resolved(Raw(index));
    return value ? *value : EmptyVariant();
}

String TEventArguments::Text(unsigned index) const
{
    const VARIANT& value = Variant(index);
    if (value.vt == VT_BSTR)
        return BstrToString(value.bstrVal);
    if (value.vt == (VT_BYREF | VT_BSTR) && value.pbstrVal)
        return BstrToString(*value.pbstrVal);
    return String();
}

int TEventArguments::Int(unsigned index) const
{
    const VARIANT& value = Variant(index);
    switch (value.vt) {
    case VT_I4: case VT_INT: return value.lVal;
    case VT_UI4: case VT_UINT: return static_cast<int>(value.ulVal);
    case VT_I2: return value.iVal;
    case VT_BYREF | VT_I4: case VT_BYREF | VT_INT: return value.plVal ? *value.plVal : 0;
    case VT_BYREF | VT_UI4: return value.pulVal ? static_cast<int>(*value.pulVal) : 0;
    default: return 0;
    }
}

bool TEventArguments::Bool(unsigned index) const
{
    const VARIANT& value = Variant(index);
    if (value.vt == VT_BOOL)
        return value.boolVal != VARIANT_FALSE;
    if (value.vt == (VT_BYREF | VT_BOOL))
        return value.pboolVal && *value.pboolVal != VARIANT_FALSE;
    return Int(index) != 0;
}

IDispatch* TEventArguments::Dispatch(unsigned index) const
{
    const VARIANT& value = Variant(index);
    if (value.vt == VT_DISPATCH)
        return value.pdispVal;
    if (value.vt == (VT_BYREF | VT_DISPATCH) && value.ppdispVal)
        return *value.ppdispVal;
    return nullptr;
}

IDispatch* TEventArguments::DispatchOut(unsigned index) const
{
    return Dispatch(index);
}

void TEventArguments::SetBool(unsigned index, bool value) const
{
    VARIANT* raw = const_cast<VARIANT*>(Resolved(Raw(index)));
    if (raw && raw->vt == (VT_BYREF | VT_BOOL) && raw->pboolVal)
        *raw->pboolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void TEventArguments::SetInt(unsigned index, int value) const
{
    VARIANT* raw = const_cast<VARIANT*>(Resolved(Raw(index)));
    if (raw && (raw->vt == (VT_BYREF | VT_I4) || raw->vt == (VT_BYREF | VT_INT)) && raw->plVal)
        *raw->plVal = value;
}

void TEventArguments::SetDispatch(unsigned index, IDispatch* value) const
{
    VARIANT* raw = const_cast<VARIANT*>(Resolved(Raw(index)));
    if (!raw || raw->vt != (VT_BYREF | VT_DISPATCH) || !raw->ppdispVal || *raw->ppdispVal == value)
        return;
    if (value)
        value->AddRef();
    if (*raw->ppdispVal)
        (*raw->ppdispVal)->Release();
    *raw->ppdispVal = value;
}
