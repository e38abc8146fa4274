#include "toolkit/objects/PropertyRegistry.h"

#include "toolkit/objects/Classes.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Names compare without regard to letter case, ordinally.
int CompareNames(const String& a, const String& b)
{
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE);
}

bool SameName(const String& a, const String& b)
{
    return CompareNames(a, b) == CSTR_EQUAL;
}

bool NameLess(const TPropInfo* a, const TPropInfo* b)
{
    return CompareNames(a->Name, b->Name) == CSTR_LESS_THAN;
}

struct TClassEntry {
    std::type_index Type;
    std::type_index Parent;
    property_detail::InstanceTest IsInstance;
    std::vector<TPropInfo> Properties;
    const TClassEntry* ParentEntry = nullptr;
    int Depth = 0;
    // Every property an instance shows (its own and its ancestors', a redeclaration hiding the
    // ancestor's), sorted by name; made at the first look-up. A class's chain is fixed once it is
    // published (ancestors publish first), so the index never goes stale.
    std::vector<const TPropInfo*> ByName;
    bool Indexed = false;
};

// The class's own properties and then each ancestor's, the nearest declaration of a name winning;
// sorted by name for binary search.
std::vector<const TPropInfo*> NameIndexOf(const TClassEntry& entry)
{
    std::vector<const TPropInfo*> all;
    for (const TClassEntry* e = &entry; e; e = e->ParentEntry)
        for (const TPropInfo& info : e->Properties)
            all.push_back(&info);
    // Stable: among equal names the most derived (first pushed) stays first and is kept.
    std::stable_sort(all.begin(), all.end(), NameLess);
    all.erase(std::unique(all.begin(), all.end(),
                          [](const TPropInfo* a, const TPropInfo* b) { return SameName(a->Name, b->Name); }),
              all.end());
    return all;
}

class TPropertyTables {
public:
    static TPropertyTables& Instance()
    {
        static TPropertyTables registry;
        return registry;
    }

    void AddClass(std::type_index type, std::type_index parent, property_detail::InstanceTest isInstance,
                  std::vector<TPropInfo> properties)
    {
        const std::lock_guard lock(m_mutex);
        if (m_classes.count(type))
            return;
        auto entry = std::make_unique<TClassEntry>(
            TClassEntry{type, parent, isInstance, std::move(properties), nullptr, 0, {}, false});
        if (const auto it = m_classes.find(parent); it != m_classes.end()) {
            entry->ParentEntry = it->second.get();
            entry->Depth = it->second->Depth + 1;
        }
        m_classes.emplace(type, std::move(entry));
        m_byDynamicType.clear();  // a newly published class may be nearer to some object's type
    }

    // Every property the object shows, sorted by name; empty for an object of no published class.
    const std::vector<const TPropInfo*>& Properties(const TObject* object)
    {
        static const std::vector<const TPropInfo*> none;
        const std::lock_guard lock(m_mutex);
        TClassEntry* entry = MostDerived(object);
        if (!entry)
            return none;
        if (!entry->Indexed) {
            entry->ByName = NameIndexOf(*entry);
            entry->Indexed = true;
        }
        return entry->ByName;
    }

    void AddEnum(std::type_index type, TEnumInfo info)
    {
        const std::lock_guard lock(m_mutex);
        m_enums.emplace(type, std::make_unique<TEnumInfo>(std::move(info)));
    }

    const TEnumInfo* FindEnum(std::type_index type)
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_enums.find(type);
        return it == m_enums.end() ? nullptr : it->second.get();
    }

private:
    // Under m_mutex.
    TClassEntry* MostDerived(const TObject* object)
    {
        if (!object)
            return nullptr;
        const std::type_index dynamicType = typeid(*object);
        if (const auto it = m_byDynamicType.find(dynamicType); it != m_byDynamicType.end())
            return it->second;
        TClassEntry* best = nullptr;
        for (const auto& [type, entry] : m_classes)
            if ((!best || entry->Depth > best->Depth) && entry->IsInstance(object))
                best = entry.get();
        m_byDynamicType.emplace(dynamicType, best);
        return best;
    }

    std::mutex m_mutex;
    std::map<std::type_index, std::unique_ptr<TClassEntry>> m_classes;
    std::unordered_map<std::type_index, TClassEntry*> m_byDynamicType;
    std::map<std::type_index, std::unique_ptr<TEnumInfo>> m_enums;
};

const TPropInfo& RequireProp(const TObject* instance, const String& name)
{
    const TPropInfo* info = GetPropInfo(instance, name);
    if (!info)
        throw EPropertyError(L"Property " + name + L" does not exist");
    return *info;
}

[[noreturn]] void WrongKind(const String& name)
{
    throw EPropertyError(L"Property " + name + L" is of another kind");
}

[[noreturn]] void ReadOnly(const String& name)
{
    throw EPropertyError(L"Property " + name + L" is read-only");
}

bool IsOrdinal(TTypeKind kind)
{
    return kind == tkInteger || kind == tkInt64 || kind == tkBoolean || kind == tkEnumeration || kind == tkSet ||
           kind == tkColor;
}

int ElementIndex(const TPropInfo& info, const String& text)
{
    const auto& names = *info.ElementNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], text))
            return static_cast<int>(i);
    throw EPropertyConvertError(L"'" + text + L"' is no value of " + info.TypeName);
}

String Trimmed(const String& text)
{
    const auto first = text.find_first_not_of(L" \t");
    if (first == String::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::int64_t ParseInteger(const String& name, const String& text)
{
    try {
        size_t used = 0;
        const String value = Trimmed(text);
        const std::int64_t result = std::stoll(value, &used, 10);
        if (used != value.size())
            throw std::invalid_argument("trailing");
        return result;
    } catch (const std::exception&) {
        throw EPropertyConvertError(L"'" + text + L"' is no integer value for " + name);
    }
}

}  // namespace

void RegisterEnumInfo(std::type_index type, const String& typeName, std::initializer_list<const wchar_t*> names)
{
    TEnumInfo info{typeName, {}};
    for (const wchar_t* n : names)
        info.Names.emplace_back(n);
    TPropertyTables::Instance().AddEnum(type, std::move(info));
}

const TEnumInfo* FindEnumInfo(std::type_index type)
{
    return TPropertyTables::Instance().FindEnum(type);
}

const std::vector<String>& property_detail::EnumNamesOf(std::type_index type)
{
    const TEnumInfo* info = FindEnumInfo(type);
    if (!info)
        throw EPropertyError(String(L"Enumeration not registered: ") + DemangledClassName(type.name()));
    return info->Names;
}

void property_detail::RegisterClassProperties(std::type_index type, std::type_index parent, InstanceTest isInstance,
                                              std::vector<TPropInfo> properties)
{
    TPropertyTables::Instance().AddClass(type, parent, isInstance, std::move(properties));
}

const TPropInfo* GetPropInfo(const TObject* instance, const String& name)
{
    const auto& properties = TPropertyTables::Instance().Properties(instance);
    const auto it = std::lower_bound(properties.begin(), properties.end(), name, [](const TPropInfo* p, const String& n) {
        return CompareNames(p->Name, n) == CSTR_LESS_THAN;
    });
    return it != properties.end() && SameName((*it)->Name, name) ? *it : nullptr;
}

bool IsPublishedProp(const TObject* instance, const String& name)
{
    return GetPropInfo(instance, name) != nullptr;
}

std::vector<const TPropInfo*> GetPropList(const TObject* instance, const TTypeKinds& kinds)
{
    std::vector<const TPropInfo*> list;
    for (const TPropInfo* info : TPropertyTables::Instance().Properties(instance))
        if (kinds.Contains(info->Kind))
            list.push_back(info);
    return list;
}

String GetStrProp(const TObject* instance, const String& name)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkString)
        WrongKind(name);
    return info.GetStr(instance);
}

void SetStrProp(TObject* instance, const String& name, const String& value)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkString)
        WrongKind(name);
    if (!info.SetStr)
        ReadOnly(name);
    info.SetStr(instance, value);
}

std::int64_t GetOrdProp(const TObject* instance, const String& name)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (!IsOrdinal(info.Kind))
        WrongKind(name);
    return info.GetOrd(instance);
}

void SetOrdProp(TObject* instance, const String& name, std::int64_t value)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (!IsOrdinal(info.Kind))
        WrongKind(name);
    if (!info.SetOrd)
        ReadOnly(name);
    if (info.Kind == tkEnumeration && (value < 0 || value >= static_cast<std::int64_t>(info.ElementNames->size())))
        throw EPropertyConvertError(L"Value out of range for property " + name);
    info.SetOrd(instance, value);
}

double GetFloatProp(const TObject* instance, const String& name)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkFloat)
        WrongKind(name);
    return info.GetFloat(instance);
}

void SetFloatProp(TObject* instance, const String& name, double value)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkFloat)
        WrongKind(name);
    if (!info.SetFloat)
        ReadOnly(name);
    info.SetFloat(instance, value);
}

TObject* GetObjectProp(const TObject* instance, const String& name)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkClass)
        WrongKind(name);
    return info.GetObjectRef(instance);
}

void SetObjectProp(TObject* instance, const String& name, TObject* value)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkClass)
        WrongKind(name);
    if (!info.SetObjectRef)
        ReadOnly(name);
    if (!info.AcceptsObject(value))
        throw EPropertyConvertError(L"A " + value->ClassName() + L" is no " + info.TypeName + L" for property " + name);
    info.SetObjectRef(instance, value);
}

String GetEnumProp(const TObject* instance, const String& name)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkEnumeration)
        WrongKind(name);
    const auto index = static_cast<size_t>(info.GetOrd(instance));
    return index < info.ElementNames->size() ? (*info.ElementNames)[index] : std::to_wstring(index);
}

void SetEnumProp(TObject* instance, const String& name, const String& value)
{
    const TPropInfo& info = RequireProp(instance, name);
    if (info.Kind != tkEnumeration)
        WrongKind(name);
    SetOrdProp(instance, name, ElementIndex(info, Trimmed(value)));
}

String GetPropValue(const TObject* instance, const String& name)
{
    const TPropInfo& info = RequireProp(instance, name);
    switch (info.Kind) {
    case tkString: return info.GetStr(instance);
    case tkBoolean: return info.GetOrd(instance) ? L"True" : L"False";
    case tkEnumeration: return GetEnumProp(instance, name);
    case tkSet: {
        const std::int64_t bits = info.GetOrd(instance);
        String text = L"[";
        for (size_t i = 0; i < info.ElementNames->size(); ++i)
            if (bits & (std::int64_t{1} << i)) {
                if (text.size() > 1)
                    text += L',';
                text += (*info.ElementNames)[i];
            }
        return text + L"]";
    }
    case tkFloat: return std::to_wstring(info.GetFloat(instance));
    case tkClass: {
        const auto* component = dynamic_cast<const TComponent*>(info.GetObjectRef(instance));
        return component ? component->Name() : String();
    }
    case tkMethod: throw EPropertyConvertError(L"Event property " + name + L" has no text form");
    default: return std::to_wstring(info.GetOrd(instance));
    }
}

void SetPropValue(TObject* instance, const String& name, const String& value)
{
    const TPropInfo& info = RequireProp(instance, name);
    switch (info.Kind) {
    case tkString: SetStrProp(instance, name, value); return;
    case tkBoolean: {
        const String text = Trimmed(value);
        if (SameName(text, L"True") || text == L"1")
            SetOrdProp(instance, name, 1);
        else if (SameName(text, L"False") || text == L"0")
            SetOrdProp(instance, name, 0);
        else
            throw EPropertyConvertError(L"'" + value + L"' is no Boolean value for " + name);
        return;
    }
    case tkEnumeration: SetEnumProp(instance, name, value); return;
    case tkSet: {
        String text = Trimmed(value);
        if (text.size() < 2 || text.front() != L'[' || text.back() != L']')
            throw EPropertyConvertError(L"'" + value + L"' is no set value for " + name);
        text = text.substr(1, text.size() - 2);
        std::int64_t bits = 0;
        size_t start = 0;
        while (start <= text.size()) {
            const size_t comma = text.find(L',', start);
            const String element = Trimmed(text.substr(start, comma == String::npos ? String::npos : comma - start));
            if (!element.empty())
                bits |= std::int64_t{1} << ElementIndex(info, element);
            if (comma == String::npos)
                break;
            start = comma + 1;
        }
        SetOrdProp(instance, name, bits);
        return;
    }
    case tkFloat:
        try {
            SetFloatProp(instance, name, std::stod(Trimmed(value)));
        } catch (const std::logic_error&) {
            throw EPropertyConvertError(L"'" + value + L"' is no number for " + name);
        }
        return;
    case tkClass:
    case tkMethod: throw EPropertyConvertError(L"Property " + name + L" cannot be set from text");
    default: SetOrdProp(instance, name, ParseInteger(name, value)); return;
    }
}
