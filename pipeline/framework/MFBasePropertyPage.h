#pragma once
// An IPropertyPage that a property frame can host, over a TMFPropertyPageForm it owns.
#include <windows.h>
#include <ocidl.h>

#include <memory>

#include <wrl/client.h>

#include "pipeline/framework/MFPropertyPageForm.h"
#include "pipeline/framework/MFUnknown.h"

class TMFBasePropertyPage : public TMFUnknown, public TMFImplements<TMFBasePropertyPage, IPropertyPage> {
public:
    TMFBasePropertyPage(String name, std::unique_ptr<TMFPropertyPageForm> form, IUnknown* owner);
    ~TMFBasePropertyPage() override;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) override;
    HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, BOOL modal) override;
    HRESULT STDMETHODCALLTYPE Deactivate() override;
    HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override;
    HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override;
    HRESULT STDMETHODCALLTYPE Show(UINT command) override;
    HRESULT STDMETHODCALLTYPE Move(LPCRECT rect) override;
    HRESULT STDMETHODCALLTYPE IsPageDirty() override;
    HRESULT STDMETHODCALLTYPE Apply() override;
    HRESULT STDMETHODCALLTYPE Help(LPCOLESTR helpDir) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* msg) override;

    TMFPropertyPageForm* Form() const { return m_form.get(); }

private:
    bool m_objectSet = false;
    Microsoft::WRL::ComPtr<IPropertyPageSite> m_pageSite;
    bool m_dirty = false;
    std::unique_ptr<TMFPropertyPageForm> m_form;
};
