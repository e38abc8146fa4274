#pragma once
// A COM class factory for framework objects, and the registration of its filter in the registry and
// with the system's filter mapper. Factories live in FilterTemplate() for the life of the process.
#include <windows.h>
#include <strmif.h>

#include <atomic>
#include <memory>

#include "rtl/String.h"

class TMFClassFactory;
class TMFUnknown;
class TMFPropertyPageForm;

// Builds an object for `factory`, aggregated in `outer` when that is set; null when out of memory.
using TMFComClass = TMFUnknown* (*)(TMFClassFactory& factory, IUnknown* outer);
// Builds the window side of a property page; null when it cannot.
using TMFPropertyPageClass = std::unique_ptr<TMFPropertyPageForm> (*)();

class TMFClassFactory : public IClassFactory {
public:
    // `pins` (pinCount records) must outlive the factory: static registration data.
    TMFClassFactory(TMFComClass comClass, String name, const CLSID& clsid, const CLSID& category, DWORD merit,
                    UINT pinCount, const REGFILTERPINS* pins);
    virtual ~TMFClassFactory() = default;
    TMFClassFactory(const TMFClassFactory&) = delete;
    TMFClassFactory& operator=(const TMFClassFactory&) = delete;

    // IUnknown: factories are never destroyed by Release; one count serves every factory.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IClassFactory
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    // Writes (or deletes) the CLSID key with its InprocServer32 entry for the module holding this code.
    bool UpdateRegistry(bool doRegister);
    bool RegisterWithMapper(IFilterMapper* mapper, bool doRegister);
    bool RegisterWithMapper2(IFilterMapper2* mapper, bool doRegister);

    const String& Name() const { return m_name; }
    const CLSID& ClassId() const { return m_clsid; }
    const CLSID& Category() const { return m_category; }
    DWORD Merit() const { return m_merit; }
    TMFClassFactory* Next() const { return m_next; }
    void SetNext(TMFClassFactory* next) { m_next = next; }
    void SetPropertyPageClass(TMFPropertyPageClass pageClass) { m_propertyPageClass = pageClass; }

    static LONG FactoryRefCount() { return s_factoryRefCount.load(); }

private:
    TMFClassFactory* m_next = nullptr;
    TMFComClass m_comClass;
    TMFPropertyPageClass m_propertyPageClass = nullptr;
    String m_name;
    CLSID m_clsid;
    CLSID m_category;
    DWORD m_merit;
    UINT m_pinCount;
    const REGFILTERPINS* m_pins;
    static inline std::atomic<LONG> s_factoryRefCount{0};
};
