#include "recorder/tests/test_codec/TestCodec.h"

#include <commctrl.h>
#include <prsht.h>

#include <new>
#include <string>

namespace {

constexpr int kEditId = 100;

HRESULT WriteQuality(IStream* stream, std::int32_t quality)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(quality), static_cast<unsigned char>(quality >> 8),
                                    static_cast<unsigned char>(quality >> 16),
                                    static_cast<unsigned char>(quality >> 24)};
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes, sizeof(bytes), &written);
    return FAILED(hr) ? hr : written == sizeof(bytes) ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT ReadQuality(IStream* stream, std::int32_t& quality)
{
    unsigned char bytes[4] = {};
    ULONG read = 0;
    const HRESULT hr = stream->Read(bytes, sizeof(bytes), &read);
    if (FAILED(hr))
        return hr;
    if (read != sizeof(bytes))
        return E_FAIL;
    quality = static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24);
    return S_OK;
}

// A fresh stream of memory, at its start.
Microsoft::WRL::ComPtr<IStream> MemoryStream()
{
    Microsoft::WRL::ComPtr<IStream> stream;
    ::CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf());
    return stream;
}

HRESULT Rewind(IStream* stream)
{
    return stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
}

}  // namespace

// --- The filter -----------------------------------------------------------------------------------------

TTestCodecFilter::TTestCodecFilter(const CLSID& clsid, bool offersPages, IUnknown* owner)
    : TMFBaseFilter(L"Test codec", clsid, std::make_unique<TMFCritSec>(), owner), m_offersPages(offersPages)
{
}

TMFUnknown* TTestCodecFilter::CreateWithPages(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TTestCodecFilter(CLSID_TestCodecWithPages, true, outer);
}

TMFUnknown* TTestCodecFilter::CreateWithoutPages(TMFClassFactory&, IUnknown* outer)
{
    return new (std::nothrow) TTestCodecFilter(CLSID_TestCodecWithoutPages, false, outer);
}

HRESULT STDMETHODCALLTYPE TTestCodecFilter::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IPersistStream)
        return GetInterface(static_cast<IPersistStream*>(this), object);
    if (iid == IID_ISpecifyPropertyPages && m_offersPages)
        return GetInterface(static_cast<ISpecifyPropertyPages*>(this), object);
    return TMFBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE TTestCodecFilter::GetClassID(CLSID* clsid)
{
    return TMFBaseFilter::GetClassID(clsid);
}

HRESULT STDMETHODCALLTYPE TTestCodecFilter::IsDirty()
{
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE TTestCodecFilter::Load(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    std::int32_t quality = 0;
    const HRESULT hr = ReadQuality(stream, quality);
    if (SUCCEEDED(hr)) {
        TMFAutoLock lock(Lock());
        m_quality = quality;
    }
    return hr;
}

HRESULT STDMETHODCALLTYPE TTestCodecFilter::Save(IStream* stream, BOOL)
{
    if (!stream)
        return E_POINTER;
    TMFAutoLock lock(Lock());
    return WriteQuality(stream, m_quality);
}

HRESULT STDMETHODCALLTYPE TTestCodecFilter::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size)
        return E_POINTER;
    size->QuadPart = 4;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TTestCodecFilter::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    pages->pElems = static_cast<GUID*>(::CoTaskMemAlloc(sizeof(GUID)));
    if (!pages->pElems) {
        pages->cElems = 0;
        return E_OUTOFMEMORY;
    }
    pages->cElems = 1;
    pages->pElems[0] = CLSID_TestCodecPage;
    return S_OK;
}

// --- The page -------------------------------------------------------------------------------------------

TTestCodecPageForm::TTestCodecPageForm() : TMFPropertyPageForm(L"Quality", 220, 60) {}

HRESULT TTestCodecPageForm::Connect(IUnknown* object)
{
    if (!object)
        return E_POINTER;
    HRESULT hr = object->QueryInterface(IID_PPV_ARGS(m_filter.ReleaseAndGetAddressOf()));
    if (FAILED(hr))
        return hr;
    const Microsoft::WRL::ComPtr<IStream> stream = MemoryStream();
    if (!stream)
        return E_OUTOFMEMORY;
    if (FAILED(hr = m_filter->Save(stream.Get(), FALSE)) || FAILED(hr = Rewind(stream.Get())))
        return hr;
    return ReadQuality(stream.Get(), m_quality);
}

HRESULT TTestCodecPageForm::Disconnect()
{
    m_filter.Reset();
    return S_OK;
}

HRESULT TTestCodecPageForm::Apply()
{
    if (!m_filter)
        return E_UNEXPECTED;
    if (m_edit) {
        wchar_t text[16] = {};
        ::GetWindowTextW(m_edit, text, static_cast<int>(std::size(text)));
        m_quality = static_cast<std::int32_t>(std::wcstol(text, nullptr, 10));
    }
    const Microsoft::WRL::ComPtr<IStream> stream = MemoryStream();
    if (!stream)
        return E_OUTOFMEMORY;
    HRESULT hr = WriteQuality(stream.Get(), m_quality);
    if (FAILED(hr) || FAILED(hr = Rewind(stream.Get())))
        return hr;
    return m_filter->Load(stream.Get());
}

void TTestCodecPageForm::OnActivate()
{
    m_showing = true;
    ::SetWindowTextW(m_edit, std::to_wstring(m_quality).c_str());
    m_showing = false;
}

void TTestCodecPageForm::CreateControls(HWND page)
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    ::CreateWindowExW(0, L"STATIC", L"Quality:", WS_CHILD | WS_VISIBLE, 8, 12, 60, 20, page, nullptr, instance,
                      nullptr);
    m_edit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER, 72, 8,
                               80, 24, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance,
                               nullptr);
    // The page's window class has no procedure of its own: the edit's changes are caught here.
    ::SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TTestCodecPageForm::PageProc));
    // Under Wine the property frame's OK does not reach the page's Apply (the edit's change was lost
    // without this); the frame is a property sheet whose apply notice reaches the page's parent, and
    // is taken from there. The Cancel button sends none.
    ::SetWindowSubclass(::GetParent(page), &TTestCodecPageForm::FrameProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK TTestCodecPageForm::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR form)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_APPLY)
        reinterpret_cast<TTestCodecPageForm*>(form)->Apply();
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(window, &TTestCodecPageForm::FrameProc, 1);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK TTestCodecPageForm::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = reinterpret_cast<TTestCodecPageForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form && message == WM_COMMAND && LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE &&
        !form->m_showing)
        form->Modified();
    return ::DefWindowProcW(window, message, wParam, lParam);
}
