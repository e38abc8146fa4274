#pragma once
// The arguments of an event that came through IDispatch::Invoke, read in the order the event
// interface declares them (DISPPARAMS holds them last first). Each may come by value or by
// reference; out arguments are written back where the caller reads them. A missing argument or
// one of another type reads as empty, never as a fault: the object's events are outside input.
#include "rtl/String.h"

#include <windows.h>

#include <oleauto.h>

class TEventArguments {
public:
    explicit TEventArguments(DISPPARAMS& params) : m_params(params) {}

    const VARIANT& Variant(unsigned index) const;
    String Text(unsigned index) const;
    int Int(unsigned index) const;
    bool Bool(unsigned index) const;
    IDispatch* Dispatch(unsigned index) const;
    // The current value of an IDispatch** argument.
    IDispatch* DispatchOut(unsigned index) const;

    void SetBool(unsigned index, bool value) const;
    void SetInt(unsigned index, int value) const;
    // Hands `value` out through an IDispatch** argument, with the reference the caller will own.
    void SetDispatch(unsigned index, IDispatch* value) const;

private:
    VARIANT* Raw(unsigned index) const;
    DISPPARAMS& m_params;
};
