#include "pipeline/framework/MFBasePropertyPage.h"

#include <utility>

#include "pipeline/framework/MFMediaType.h"

TMFBasePropertyPage::TMFBasePropertyPage(String name, std::unique_ptr<TMFPropertyPageForm> form, IUnknown* owner)
    : TMFUnknown(std::move(name), owner), m_form(std::move(form))
{
    if (m_form)
        m_form->OnModified = [this] { m_dirty = true; };
}

TMFBasePropertyPage::~TMFBasePropertyPage() = default;

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::NonDelegatingQueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IPropertyPage)
        return GetInterface(static_cast<IPropertyPage*>(this), object);
    return TMFUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::SetPageSite(IPropertyPageSite* site)
{
    if ((site != nullptr) == (m_pageSite != nullptr))
        return E_UNEXPECTED;
    m_pageSite = site;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
    if (!m_objectSet || !parent)
        return E_UNEXPECTED;
    if (!m_form)
        return E_OUTOFMEMORY;
    if (!rect)
        return E_POINTER;
    if (!m_form->SetParentWindow(parent))
        return E_OUTOFMEMORY;
    m_form->OnActivate();
    Move(rect);
    return Show(SW_SHOWNORMAL);
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::Deactivate()
{
    if (!m_form)
        return E_UNEXPECTED;
    if (HWND window = m_form->Handle())
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, ::GetWindowLongPtrW(window, GWL_EXSTYLE) & ~WS_EX_CONTROLPARENT);
    m_form->OnDeactivate();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    if (!m_form)
        return E_UNEXPECTED;
    *info = PROPPAGEINFO{};
    info->cb = sizeof(PROPPAGEINFO);
    const HRESULT hr = GetWideStringCopy(m_form->Caption(), &info->pszTitle);
    if (FAILED(hr))
        return hr;
    info->size = SIZE{m_form->Width(), m_form->Height()};
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    if (count == 1) {
        if (!objects || !objects[0])
            return E_POINTER;
        m_objectSet = true;
        return m_form ? m_form->Connect(objects[0]) : E_UNEXPECTED;
    }
    if (count == 0) {
        m_objectSet = false;
        return m_form ? m_form->Disconnect() : E_UNEXPECTED;
    }
    return E_UNEXPECTED;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::Show(UINT command)
{
    if (!m_form || !m_form->Handle())
        return E_UNEXPECTED;
    if (command != SW_HIDE && command != SW_SHOWNORMAL && command != SW_SHOW)
        return E_INVALIDARG;
    ::ShowWindow(m_form->Handle(), command == SW_HIDE ? SW_HIDE : SW_SHOW);
    ::InvalidateRect(m_form->Handle(), nullptr, TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::Move(LPCRECT rect)
{
    if (!m_form || !m_form->Handle())
        return E_UNEXPECTED;
    if (!rect)
        return E_POINTER;
    ::MoveWindow(m_form->Handle(), rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::IsPageDirty()
{
    return m_dirty ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::Apply()
{
    if (!m_objectSet || !m_pageSite)
        return E_UNEXPECTED;
    if (!m_dirty)
        return S_OK;
    const HRESULT hr = m_form ? m_form->Apply() : E_UNEXPECTED;
    if (SUCCEEDED(hr))
        m_dirty = false;
    return hr;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::Help(LPCOLESTR)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TMFBasePropertyPage::TranslateAccelerator(MSG*)
{
    return E_NOTIMPL;
}
