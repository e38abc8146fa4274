#pragma once
// Reference counting for framework objects, split into the object's own IUnknown and the
// delegating IUnknown of every other interface, so that an object can live aggregated in an outer one.
#include <windows.h>
#include <unknwn.h>

#include <atomic>

#include "pipeline/framework/MFBaseObject.h"

// The object's own IUnknown. Its vtable has IUnknown's shape, so an outer object holds it as one.
struct INonDelegatingUnknown {
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;
};

class TMFUnknown : public INonDelegatingUnknown, public TMFBaseObject {
public:
    // The owner is the controlling outer object or null; it is not counted.
    TMFUnknown(String name, IUnknown* owner);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    // The IUnknown methods of every other interface: to the owner when aggregated, else to ourselves.
    HRESULT DelegatingQueryInterface(REFIID iid, void** object);
    ULONG DelegatingAddRef();
    ULONG DelegatingRelease();

    IUnknown* NonDelegatingUnknown() { return reinterpret_cast<IUnknown*>(static_cast<INonDelegatingUnknown*>(this)); }
    // The owner, counted; null when not aggregated.
    IUnknown* GetOwner() const;
    IUnknown* Owner() const { return m_owner; }
    // The object's identity: the owner when aggregated, else our own IUnknown (not counted).
    IUnknown* ControllingUnknown() { return m_owner ? m_owner : NonDelegatingUnknown(); }
    LONG RefCount() const { return m_refCount.load(); }

protected:
    // Hands out `iface` with a reference taken through the interface's own (delegating) AddRef.
    static HRESULT GetInterface(IUnknown* iface, void** object);

private:
    std::atomic<LONG> m_refCount{0};
    IUnknown* m_owner;
};

// Supplies the delegating IUnknown methods for the interfaces a class adds: Self must derive from
// TMFUnknown and from this, and Interfaces are the COM interfaces it implements.
template <typename Self, typename... Interfaces>
class TMFImplements : public Interfaces... {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return static_cast<Self*>(this)->DelegatingQueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<Self*>(this)->DelegatingAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<Self*>(this)->DelegatingRelease(); }
};
