#pragma once
// A video codec for the tests only: a filter listed among the DirectShow filters, without pins, whose
// one setting ("Quality", a number) lives in its persistent state (IPersistStream) and is changed
// through its one property page. A second filter of the same kind offers no property pages. Both are
// registered by the test that uses them, in its Wine prefix only, and unregistered when it ends.
#include "pipeline/framework/MFBaseFilter.h"
#include "pipeline/framework/MFPropertyPageForm.h"

#include <ocidl.h>
#include <wrl/client.h>

#include <cstdint>

class TMFClassFactory;

// {5C3B8E21-7A44-4F0B-9D6E-2C1A0B7E4F01}
inline constexpr CLSID CLSID_TestCodecWithPages = {
    0x5c3b8e21, 0x7a44, 0x4f0b, {0x9d, 0x6e, 0x2c, 0x1a, 0x0b, 0x7e, 0x4f, 0x01}};
// {5C3B8E21-7A44-4F0B-9D6E-2C1A0B7E4F02}
inline constexpr CLSID CLSID_TestCodecWithoutPages = {
    0x5c3b8e21, 0x7a44, 0x4f0b, {0x9d, 0x6e, 0x2c, 0x1a, 0x0b, 0x7e, 0x4f, 0x02}};
// {5C3B8E21-7A44-4F0B-9D6E-2C1A0B7E4F03}
inline constexpr CLSID CLSID_TestCodecPage = {
    0x5c3b8e21, 0x7a44, 0x4f0b, {0x9d, 0x6e, 0x2c, 0x1a, 0x0b, 0x7e, 0x4f, 0x03}};

inline constexpr wchar_t kTestCodecWithPagesName[] = L"Chatvault Test Codec";
inline constexpr wchar_t kTestCodecWithoutPagesName[] = L"Chatvault Plain Test Codec";
inline constexpr std::int32_t kTestCodecDefaultQuality = 50;

class TTestCodecFilter : public TMFBaseFilter,
                         public TMFImplements<TTestCodecFilter, IPersistStream, ISpecifyPropertyPages> {
public:
    TTestCodecFilter(const CLSID& clsid, bool offersPages, IUnknown* owner);

    static TMFUnknown* CreateWithPages(TMFClassFactory& factory, IUnknown* outer);
    static TMFUnknown* CreateWithoutPages(TMFClassFactory& factory, IUnknown* outer);


    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    // IPersistStream: the state is the quality, 4 bytes little-endian.
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
    // ISpecifyPropertyPages
    HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;

    int GetPinCount() override { return 0; }
    TMFBasePin* GetPin(int) override { return nullptr; }

private:
    bool m_offersPages;
    std::int32_t m_quality = kTestCodecDefaultQuality;
};

// The page: one edit holding the quality. It reads and writes the filter through its persistent state.
class TTestCodecPageForm : public TMFPropertyPageForm {
public:
    TTestCodecPageForm();

    HRESULT Connect(IUnknown* object) override;
    HRESULT Disconnect() override;
    HRESULT Apply() override;
    void OnActivate() override;

protected:
    void CreateControls(HWND page) override;

private:
    static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR form);

    Microsoft::WRL::ComPtr<IPersistStream> m_filter;
    std::int32_t m_quality = kTestCodecDefaultQuality;
    HWND m_edit = nullptr;
    bool m_showing = false;  // the edit is being filled: no change of the user's
};
