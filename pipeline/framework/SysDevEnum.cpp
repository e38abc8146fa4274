#include "pipeline/framework/SysDevEnum.h"

#include <oleauto.h>
#include <uuids.h>

#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

constexpr size_t kMaxFriendlyName = 255;

ComPtr<IEnumMoniker> CategoryEnumerator(const GUID& category)
{
    ComPtr<ICreateDevEnum> devices;
    ComPtr<IEnumMoniker> monikers;
    if (FAILED(::CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                  reinterpret_cast<void**>(devices.GetAddressOf()))))
        return nullptr;
    if (devices->CreateClassEnumerator(category, monikers.GetAddressOf(), 0) != S_OK)
        return nullptr;
    return monikers;
}

String ReadString(IPropertyBag* bag, const wchar_t* name)
{
    VARIANT value;
    ::VariantInit(&value);
    String text;
    if (SUCCEEDED(bag->Read(name, &value, nullptr)) && value.vt == VT_BSTR && value.bstrVal)
        text.assign(value.bstrVal, ::SysStringLen(value.bstrVal));
    ::VariantClear(&value);
    return text;
}

}  // namespace

TSysDevEnum::TSysDevEnum(const GUID& category)
{
    SelectCategory(category);
}

void TSysDevEnum::SelectCategory(const GUID& category)
{
    m_selectedCategory = category;
    EnumCategory(m_filters, category);
}

void TSysDevEnum::EnumCategory(std::vector<TDeviceEntry>& list, const GUID& category)
{
    list.clear();
    ComPtr<IEnumMoniker> monikers = CategoryEnumerator(category);
    if (!monikers)
        return;
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
        ComPtr<IPropertyBag> bag;
        if (FAILED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag,
                                          reinterpret_cast<void**>(bag.GetAddressOf()))))
            continue;
        TDeviceEntry entry;
        entry.FriendlyName = ReadString(bag.Get(), L"FriendlyName").substr(0, kMaxFriendlyName);
        const String clsid = ReadString(bag.Get(), L"CLSID");
        if (clsid.empty() || FAILED(::CLSIDFromString(clsid.c_str(), &entry.CLSID)))
            entry.CLSID = GUID_NULL;
        list.push_back(std::move(entry));
    }
}

IBaseFilter* TSysDevEnum::BindFilter(int n) const
{
    if (n < 0 || n >= GetFilterCount())
        return nullptr;
    ComPtr<IEnumMoniker> monikers = CategoryEnumerator(m_selectedCategory);
    if (!monikers || FAILED(monikers->Skip(static_cast<ULONG>(n))))
        return nullptr;
    ComPtr<IMoniker> moniker;
    if (monikers->Next(1, moniker.GetAddressOf(), nullptr) != S_OK)
        return nullptr;
    IBaseFilter* filter = nullptr;
    if (FAILED(moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter))))
        return nullptr;
    return filter;
}
