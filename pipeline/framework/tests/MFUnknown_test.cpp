#include "pipeline/framework/MFUnknown.h"

#include <gtest/gtest.h>
#include <olectl.h>
#include <uuids.h>

#include <wrl/client.h>

#include "pipeline/framework/MFClassFactory.h"
#include "pipeline/framework/MFFilterRegistration.h"
#include "pipeline/framework/MFFilterTemplate.h"
#include "pipeline/framework/tests/TestDoubles.h"

using Microsoft::WRL::ComPtr;
using namespace pipeline_test;

namespace {

// An inner object with one interface of its own (IPersist), for aggregation tests.
class TInner : public TMFUnknown, public TMFImplements<TInner, IPersist> {
public:
    TInner(IUnknown* owner, bool* destroyed) : TMFUnknown(L"Inner", owner), m_destroyed(destroyed) {}
    ~TInner() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IPersist)
            return GetInterface(static_cast<IPersist*>(this), object);
        return TMFUnknown::NonDelegatingQueryInterface(iid, object);
    }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_TestFilter;
        return S_OK;
    }
    static TMFUnknown* Create(TMFClassFactory&, IUnknown* outer) { return new TInner(outer, nullptr); }

private:
    bool* m_destroyed;
};

// A renderer built to live inside an owner.
class TAggregatedRenderer : public TMFBaseRenderer {
public:
    explicit TAggregatedRenderer(IUnknown* owner) : TMFBaseRenderer(CLSID_TestFilter, L"Inner renderer", owner, nullptr)
    {
    }
    HRESULT CheckMediaType(const AM_MEDIA_TYPE*) override { return S_OK; }
    HRESULT DoRenderSample(IMediaSample*) override { return S_OK; }
};

// An outer object that aggregates a framework object (built with the outer as its owner and
// `args`) and hands out the inner's interfaces as its own.
template <typename Aggregated>
class TOuter : public TCounted<IUnknown> {
public:
    template <typename... Args>
    explicit TOuter(Args... args) : m_inner(new Aggregated(this, args...))
    {
        m_inner->NonDelegatingAddRef();
    }
    ~TOuter() override { m_inner->NonDelegatingRelease(); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return m_inner->NonDelegatingQueryInterface(iid, object);
    }
    Aggregated* Inner() const { return m_inner; }

private:
    Aggregated* m_inner;
};

const CLSID kFactoryClass = {0x1D5E0B51, 0x7C2A, 0x4E0F, {0x9B, 0x31, 0x55, 0x60, 0x71, 0x82, 0x93, 0xA4}};
const CLSID kUnnamedClass = {0x1D5E0B52, 0x7C2A, 0x4E0F, {0x9B, 0x31, 0x55, 0x60, 0x71, 0x82, 0x93, 0xA4}};

}  // namespace

TEST(MFUnknown, ReleaseThroughItsOwnUnknownDestroysAnObjectAndUpdatesTheLiveCount)
{
    const LONG before = TMFBaseObject::ObjectCount();
    bool destroyed = false;
    auto* object = new TInner(nullptr, &destroyed);
    EXPECT_EQ(before + 1, TMFBaseObject::ObjectCount());
    object->NonDelegatingUnknown()->AddRef();
    ComPtr<IPersist> persist;
    ASSERT_EQ(S_OK, object->NonDelegatingUnknown()->QueryInterface(IID_IPersist, &persist));
    persist.Reset();
    EXPECT_FALSE(destroyed);
    object->NonDelegatingUnknown()->Release();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(before, TMFBaseObject::ObjectCount());
}

TEST(MFUnknown, AnAggregatedObjectCountsAndAnswersThroughItsOwner)
{
    bool innerDestroyed = false;
    auto* outer = new TOuter<TInner>(&innerDestroyed);
    ComPtr<IPersist> persist;
    ASSERT_EQ(S_OK, outer->QueryInterface(IID_IPersist, &persist));
    EXPECT_EQ(2u, outer->Refs());  // the inner's interface counted the outer
    // The inner's interfaces answer with the outer's identity.
    ComPtr<IUnknown> identity;
    ASSERT_EQ(S_OK, persist->QueryInterface(IID_IUnknown, &identity));
    EXPECT_EQ(static_cast<IUnknown*>(outer), identity.Get());
    identity.Reset();
    persist.Reset();
    EXPECT_FALSE(innerDestroyed);  // no Release through IPersist frees the inner
    EXPECT_EQ(1, outer->Inner()->RefCount());
    outer->Release();
    EXPECT_TRUE(innerDestroyed);
}

TEST(MFUnknown, AnAggregatedFilterCountsItsPinsEnumeratorsAndSeekingOnItsOwner)
{
    const LONG before = TMFBaseObject::ObjectCount();
    auto* owner = new TOuter<TAggregatedRenderer>;
    ComPtr<IBaseFilter> filter;
    ASSERT_EQ(S_OK, owner->QueryInterface(IID_IBaseFilter, &filter));
    ComPtr<IPin> pin;
    ASSERT_EQ(S_OK, filter->FindPin(L"In", &pin));
    ComPtr<IEnumPins> pins;
    ASSERT_EQ(S_OK, filter->EnumPins(&pins));
    ComPtr<IMediaSeeking> seeking;
    ASSERT_EQ(S_OK, owner->QueryInterface(IID_IMediaSeeking, &seeking));
    EXPECT_EQ(5u, owner->Refs());
    EXPECT_EQ(1, owner->Inner()->RefCount());  // only the owner's own reference

    // The filter and its seeking object answer with the owner's identity.
    for (IUnknown* part : {static_cast<IUnknown*>(filter.Get()), static_cast<IUnknown*>(seeking.Get())}) {
        ComPtr<IUnknown> identity;
        ASSERT_EQ(S_OK, part->QueryInterface(IID_IUnknown, &identity));
        EXPECT_EQ(static_cast<IUnknown*>(owner), identity.Get());
    }
    PIN_INFO info{};
    ASSERT_EQ(S_OK, pin->QueryPinInfo(&info));
    EXPECT_EQ(filter.Get(), info.pFilter);
    info.pFilter->Release();

    // What the owner's users still hold keeps everything alive; the last release frees it all.
    owner->Release();
    ComPtr<IPin> again;
    EXPECT_EQ(S_OK, pins->Next(1, &again, nullptr));
    EXPECT_EQ(pin.Get(), again.Get());
    again.Reset();
    seeking.Reset();
    pin.Reset();
    filter.Reset();
    EXPECT_GT(TMFBaseObject::ObjectCount(), before);
    pins.Reset();
    EXPECT_EQ(before, TMFBaseObject::ObjectCount());
}

TEST(MFClassFactory, CreateInstanceFreesAnObjectThatLacksTheInterface)
{
    TMFClassFactory factory(&TInner::Create, L"Inner", kFactoryClass, CLSID_LegacyAmFilterCategory, 0x200000, 0,
                            nullptr);
    const LONG before = TMFBaseObject::ObjectCount();
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, factory.CreateInstance(nullptr, IID_IBaseFilter, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(before, TMFBaseObject::ObjectCount());
    EXPECT_EQ(E_POINTER, factory.CreateInstance(nullptr, IID_IPersist, nullptr));

    ComPtr<IPersist> persist;
    ASSERT_EQ(S_OK, factory.CreateInstance(nullptr, IID_IPersist, &persist));
    EXPECT_EQ(before + 1, TMFBaseObject::ObjectCount());
    persist.Reset();
    EXPECT_EQ(before, TMFBaseObject::ObjectCount());
}

TEST(MFClassFactory, AggregationHandsTheOuterObjectOurOwnUnknown)
{
    TMFClassFactory factory(&TInner::Create, L"Inner", kFactoryClass, CLSID_LegacyAmFilterCategory, 0, 0, nullptr);
    TOuter<TInner> owner(nullptr);
    ComPtr<IUnknown> inner;
    void* refused = nullptr;
    EXPECT_EQ(CLASS_E_NOAGGREGATION, factory.CreateInstance(&owner, IID_IPersist, &refused));
    ASSERT_EQ(S_OK, factory.CreateInstance(&owner, IID_IUnknown, &inner));
    // The inner's own IUnknown answers for the inner: IPersist comes from it, counted on the outer.
    ComPtr<IPersist> persist;
    ASSERT_EQ(S_OK, inner->QueryInterface(IID_IPersist, &persist));
    EXPECT_NE(static_cast<void*>(inner.Get()), static_cast<void*>(persist.Get()));
}

TEST(MFFilterTemplate, FindFactoryReturnsTheNewestOfOneClass)
{
    TMFFilterTemplate list;
    auto* first = list.AddFactory(
        std::make_unique<TMFClassFactory>(&TInner::Create, L"A", kFactoryClass, GUID_NULL, 0, 0, nullptr));
    auto* second = list.AddFactory(
        std::make_unique<TMFClassFactory>(&TInner::Create, L"B", kFactoryClass, GUID_NULL, 0, 0, nullptr));
    EXPECT_NE(first, second);
    EXPECT_EQ(second, list.FindFactory(kFactoryClass));
    EXPECT_EQ(nullptr, list.FindFactory(kUnnamedClass));
}

TEST(MFClassFactory, LockServerCountsAsALiveObject)
{
    TMFClassFactory factory(&TInner::Create, L"Inner", kFactoryClass, GUID_NULL, 0, 0, nullptr);
    const LONG before = TMFBaseObject::ObjectCount();
    factory.LockServer(TRUE);
    EXPECT_EQ(before + 1, TMFBaseObject::ObjectCount());
    factory.LockServer(FALSE);
    EXPECT_EQ(before, TMFBaseObject::ObjectCount());
}

namespace {

bool ClassKeyExists(const CLSID& clsid)
{
    wchar_t guid[40];
    ::StringFromGUID2(clsid, guid, 40);
    const std::wstring key = std::wstring(L"CLSID\\") + guid + L"\\InprocServer32";
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    wchar_t value[32] = {};
    DWORD size = sizeof(value);
    const bool ok = ::RegQueryValueExW(handle, L"ThreadingModel", nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                                       &size) == ERROR_SUCCESS
        && std::wstring(value) == L"Both";
    ::RegCloseKey(handle);
    return ok;
}

const REGPINTYPES kPinTypes[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_RGB32}};
REGFILTERPINS kPins[] = {{const_cast<LPWSTR>(L"In"), TRUE, FALSE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kPinTypes}};

}  // namespace

TEST(MFFilterRegistration, DllEntryPointsRegisterAndUnregisterTheTemplatesFilters)
{
    FilterTemplate().AddFactory(std::make_unique<TMFClassFactory>(
        &TInner::Create, L"Chatvault test filter", kFactoryClass, CLSID_LegacyAmFilterCategory, MERIT_DO_NOT_USE, 1, kPins));
    ASSERT_EQ(S_OK, MFDllRegisterServer());
    EXPECT_TRUE(ClassKeyExists(kFactoryClass));

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(S_OK, MFDllGetClassObject(kFactoryClass, IID_IClassFactory, &factory));
    EXPECT_EQ(S_FALSE, MFDllCanUnloadNow());  // the factory reference
    factory.Reset();
    void* none = nullptr;
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, MFDllGetClassObject(kUnnamedClass, IID_IClassFactory, &none));

    ASSERT_EQ(S_OK, MFDllUnregisterServer());
    EXPECT_FALSE(ClassKeyExists(kFactoryClass));
}

TEST(MFFilterRegistration, AFilterWithoutAFactoryIsNotRegistered)
{
    EXPECT_EQ(S_FALSE, RegisterFilterServer(kUnnamedClass, true));
}

TEST(MFFilterRegistration, UnregisteringAnUnnamedFilterCountsAFailedMapperUnregistrationAsSuccess)
{
    TMFClassFactory unnamed(&TInner::Create, L"", kUnnamedClass, CLSID_LegacyAmFilterCategory, 0, 0, nullptr);
    TMFClassFactory named(&TInner::Create, L"Named", kUnnamedClass, CLSID_LegacyAmFilterCategory, 0, 0, nullptr);
    ComPtr<IFilterMapper2> mapper;
    ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                       reinterpret_cast<void**>(mapper.GetAddressOf())));
    // Never registered, so the mapper's unregistration fails.
    EXPECT_TRUE(unnamed.RegisterWithMapper2(mapper.Get(), false));
    EXPECT_FALSE(named.RegisterWithMapper2(mapper.Get(), false));
}
