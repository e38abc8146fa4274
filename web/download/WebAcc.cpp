#include "web/download/WebAcc.h"

#include "toolkit/objects/Owned.h"

namespace {

// One library, loaded once; the owner frees it at process end.
class TLazyLibrary {
public:
    explicit TLazyLibrary(const wchar_t* name) : m_name(name) {}

    FARPROC Find(const char* entry)
    {
        if (!m_tried) {
            m_tried = true;
            const UINT oldMode = ::SetErrorMode(SEM_NOOPENFILEERRORBOX);
            m_module.Reset(::LoadLibraryW(m_name));
            ::SetErrorMode(oldMode);
        }
        return m_module ? ::GetProcAddress(m_module.Get(), entry) : nullptr;
    }

private:
    const wchar_t* m_name;
    bool m_tried = false;
    TOwnedModule m_module;
};

TLazyLibrary& HelpLibrary()
{
    static TLazyLibrary library(L"hhctrl.ocx");
    return library;
}

TLazyLibrary& UrlMonLibrary()
{
    static TLazyLibrary library(L"URLMON.DLL");
    return library;
}

template <typename F>
F Entry(TLazyLibrary& library, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(library.Find(name)));
}

}  // namespace

HWND HtmlHelp(HWND window, const wchar_t* file, UINT command, DWORD_PTR data)
{
    using THtmlHelp = HWND(WINAPI*)(HWND, const wchar_t*, UINT, DWORD_PTR);
    const auto call = Entry<THtmlHelp>(HelpLibrary(), "HtmlHelpW");
    return call ? call(window, file, command, data) : nullptr;
}

HRESULT SetInternetFeature(int feature, DWORD flags, bool enable)
{
    using TSetFeature = HRESULT(WINAPI*)(int, DWORD, BOOL);
    const auto call = Entry<TSetFeature>(UrlMonLibrary(), "CoInternetSetFeatureEnabled");
    return call ? call(feature, flags, enable) : E_NOTIMPL;
}

HRESULT IsInternetFeatureEnabled(int feature, DWORD flags)
{
    using TIsFeature = HRESULT(WINAPI*)(int, DWORD);
    const auto call = Entry<TIsFeature>(UrlMonLibrary(), "CoInternetIsFeatureEnabled");
    return call ? call(feature, flags) : E_NOTIMPL;
}

HMODULE ShellDocResources()
{
    if (HMODULE loaded = ::GetModuleHandleW(L"SHDOCLC.DLL"))
        return loaded;
    static TLazyLibrary library(L"SHDOCLC.DLL");
    library.Find("");
    return ::GetModuleHandleW(L"SHDOCLC.DLL");
}
