#pragma once
// COM at the toolkit's edge: failed HRESULTs become EOleSysError inside our code (OleCheck) and
// exceptions become HRESULTs again where a COM method returns (HResultFromException). Owners for
// what COM hands out: task-memory strings, BSTRs, VARIANTs, and the apartment itself.
#include "rtl/Exceptions.h"
#include "rtl/String.h"
#include "toolkit/objects/Owned.h"

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>
#include <wrl/client.h>

#include <exception>

using Microsoft::WRL::ComPtr;

// Takes over the one reference a COM object of ours is born with. (MinGW's ComPtr::Attach adds a
// reference of its own, which would keep every such object alive for good.)
template <typename T>
ComPtr<T> AdoptNew(T* born)
{
    ComPtr<T> owner;
    *owner.ReleaseAndGetAddressOf() = born;
    return owner;
}

class EOleError : public Exception { public: using Exception::Exception; };

// A failed COM call. Message: the system's text for the code, or "OLE error XXXXXXXX" when the
// system has none.
class EOleSysError : public EOleError {
public:
    explicit EOleSysError(HRESULT errorCode);
    EOleSysError(const String& message, HRESULT errorCode);
    HRESULT ErrorCode() const noexcept { return m_errorCode; }

private:
    HRESULT m_errorCode;
};

// Raises EOleSysError for a failure code; success codes (S_FALSE too) pass.
inline void OleCheck(HRESULT hr)
{
    if (FAILED(hr))
        throw EOleSysError(hr);
}

// The system's message for an error code, trailing blanks, line breaks and dots removed; empty when
// the system has none.
String SysErrorMessage(DWORD errorCode);

// For catch blocks at a COM method's edge: the HRESULT that describes the exception. EOleSysError
// gives its code, memory exhaustion E_OUTOFMEMORY, anything else E_FAIL.
HRESULT HResultFromException(std::exception_ptr error) noexcept;

// A string that a COM call allocated with CoTaskMemAlloc (StringFromCLSID, GetDisplayName...).
template <typename T>
struct TCoTaskMemPtrTraits {
    static T* Invalid() noexcept { return nullptr; }
    static void Close(T* memory) noexcept { ::CoTaskMemFree(memory); }
};
using TCoTaskMemString = TOwned<wchar_t*, TCoTaskMemPtrTraits<wchar_t>>;

struct TBstrTraits {
    static BSTR Invalid() noexcept { return nullptr; }
    static void Close(BSTR text) noexcept { ::SysFreeString(text); }
};
using TOwnedBstr = TOwned<BSTR, TBstrTraits>;

// A BSTR holding `text` (embedded nulls kept); EOutOfMemory when the system has no room.
TOwnedBstr MakeBstr(const String& text);
// The text of a BSTR by its length prefix: a null BSTR is the empty string.
String BstrToString(BSTR text);

// A VARIANT that is cleared (its BSTR, interface or array released) when it goes.
class TVariantGuard {
public:
    TVariantGuard() noexcept { ::VariantInit(&m_value); }
    ~TVariantGuard() { ::VariantClear(&m_value); }
    TVariantGuard(const TVariantGuard&) = delete;
    TVariantGuard& operator=(const TVariantGuard&) = delete;

    VARIANT& Get() noexcept { return m_value; }
    const VARIANT& Get() const noexcept { return m_value; }
    // For out-parameters: clears what is held first.
    VARIANT* Put() noexcept
    {
        ::VariantClear(&m_value);
        return &m_value;
    }

private:
    VARIANT m_value;
};

// CoInitializeEx for a scope; CoUninitialize only when the call succeeded (S_FALSE included), as
// every successful call must be paired and a refused one must not be.
class TComInitScope {
public:
    explicit TComInitScope(DWORD coInit = COINIT_APARTMENTTHREADED) noexcept
        : m_result(::CoInitializeEx(nullptr, coInit)) {}
    ~TComInitScope()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    TComInitScope(const TComInitScope&) = delete;
    TComInitScope& operator=(const TComInitScope&) = delete;

    // S_OK, S_FALSE (already initialised), or RPC_E_CHANGED_MODE (another model is in place).
    HRESULT Result() const noexcept { return m_result; }

private:
    HRESULT m_result;
};

// OleInitialize for a scope (COM in a single-threaded apartment, plus drag and drop and the
// clipboard), paired like TComInitScope.
class TOleInitScope {
public:
    TOleInitScope() noexcept : m_result(::OleInitialize(nullptr)) {}
    ~TOleInitScope()
    {
        if (SUCCEEDED(m_result))
            ::OleUninitialize();
    }
    TOleInitScope(const TOleInitScope&) = delete;
    TOleInitScope& operator=(const TOleInitScope&) = delete;

    HRESULT Result() const noexcept { return m_result; }

private:
    HRESULT m_result;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
String GUIDToString(const GUID& guid);
// The same form, in either letter case; EConvertError for any other text.
GUID StringToGUID(const String& text);
