#pragma once
// Published properties: per class a list of (name, kind, declared type name, get, set) that code
// walks without knowing the class, as the translators (every string property of a form's
// components) and the form binder (every property declared "TskSkinData") do. A class publishes
// its list once, from its constructor, naming its parent class; a lookup on an object walks from
// the most derived published class of the object up through its ancestors, so an unpublished
// subclass (a form) still shows everything its published ancestors have.
#include "rtl/Event.h"
#include "rtl/Exceptions.h"
#include "rtl/Object.h"
#include "rtl/Set.h"
#include "rtl/String.h"

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <typeindex>
#include <vector>

enum TTypeKind { tkInteger, tkInt64, tkFloat, tkBoolean, tkEnumeration, tkSet, tkColor, tkString, tkClass, tkMethod };
using TTypeKinds = TSet<TTypeKind>;
inline const TTypeKinds tkAny{tkInteger, tkInt64, tkFloat, tkBoolean, tkEnumeration, tkSet,
                              tkColor, tkString, tkClass, tkMethod};

class EPropertyError : public Exception { public: using Exception::Exception; };
class EPropertyConvertError : public Exception { public: using Exception::Exception; };

struct TPropInfo {
    String Name;
    TTypeKind Kind = tkInteger;
    String TypeName;                            // as declared: "TCaption", "TStrings", "TAlign"
    const std::vector<String>* ElementNames = nullptr;  // enumeration and set kinds
    // Only the accessors of the property's kind are set; a missing setter means read-only.
    std::function<std::int64_t(const TObject*)> GetOrd;  // integer, boolean, enum, set bits, colour
    std::function<void(TObject*, std::int64_t)> SetOrd;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<String(const TObject*)> GetStr;
    std::function<void(TObject*, const String&)> SetStr;
    std::function<TObject*(const TObject*)> GetObjectRef;
    std::function<void(TObject*, TObject*)> SetObjectRef;
    std::function<bool(const TObject*)> AcceptsObject;   // the declared class or a descendant
    std::function<std::any(const TObject*)> GetMethod;   // the TEvent<...> of the property's type
    std::function<void(TObject*, const std::any&)> SetMethod;
    bool Writable() const { return SetOrd || SetFloat || SetStr || SetObjectRef || SetMethod; }
};

// Element names of an enumeration, registered once per type; enum and set properties use them.
struct TEnumInfo {
    String TypeName;
    std::vector<String> Names;
};
void RegisterEnumInfo(std::type_index type, const String& typeName, std::initializer_list<const wchar_t*> names);
const TEnumInfo* FindEnumInfo(std::type_index type);

template <typename E>
void RegisterEnum(const wchar_t* typeName, std::initializer_list<const wchar_t*> names)
{
    if (!FindEnumInfo(typeid(E)))
        RegisterEnumInfo(typeid(E), typeName, names);
}

namespace property_detail {

template <typename T> struct IsSet : std::false_type {};
template <typename E> struct IsSet<TSet<E>> : std::true_type { using Element = E; };
template <typename T> struct IsEvent : std::false_type {};
template <typename S> struct IsEvent<TEvent<S>> : std::true_type {};

const std::vector<String>& EnumNamesOf(std::type_index type);

using InstanceTest = bool (*)(const TObject*);
void RegisterClassProperties(std::type_index type, std::type_index parent, InstanceTest isInstance,
                             std::vector<TPropInfo> properties);

template <typename C>
bool IsInstance(const TObject* object)
{
    return dynamic_cast<const C*>(object) != nullptr;
}

}  // namespace property_detail

// Collects one class's published properties; see PublishProperties.
template <typename C>
class TPublisher {
public:
    // getter: a const member function or a data member; setter: a member function taking the
    // value, a data member, or nullptr for a read-only property.
    template <typename G, typename S>
    TPublisher& Property(const wchar_t* name, const wchar_t* typeName, G getter, S setter)
    {
        using V = std::decay_t<decltype(Get(std::declval<const C*>(), getter))>;
        TPropInfo info;
        info.Name = name;
        info.TypeName = typeName;
        Describe<V>(info, getter, setter);
        m_properties.push_back(std::move(info));
        return *this;
    }
    // A property whose value is a TColor (an integer to C++, a colour to the registry).
    template <typename G, typename S>
    TPublisher& Color(const wchar_t* name, G getter, S setter)
    {
        Property(name, L"TColor", getter, setter);
        m_properties.back().Kind = tkColor;
        return *this;
    }

    std::vector<TPropInfo> Take() { return std::move(m_properties); }

private:
    template <typename G>
    static decltype(auto) Get(const C* object, G getter)
    {
        if constexpr (std::is_member_function_pointer_v<G>)
            return (object->*getter)();
        else
            return object->*getter;
    }
    template <typename V, typename S>
    static void Set(C* object, S setter, const V& value)
    {
        if constexpr (std::is_member_function_pointer_v<S>)
            (object->*setter)(value);
        else
            object->*setter = value;
    }

    template <typename V, typename G, typename S>
    static void Describe(TPropInfo& info, G getter, S setter)
    {
        constexpr bool writable = !std::is_same_v<S, std::nullptr_t>;
        auto self = [](const TObject* o) { return static_cast<const C*>(dynamic_cast<const C*>(o)); };
        auto mutableSelf = [](TObject* o) { return static_cast<C*>(dynamic_cast<C*>(o)); };
        if constexpr (std::is_same_v<V, String>) {
            info.Kind = tkString;
            info.GetStr = [=](const TObject* o) { return String(Get(self(o), getter)); };
            if constexpr (writable)
                info.SetStr = [=](TObject* o, const String& v) { Set<V>(mutableSelf(o), setter, v); };
        } else if constexpr (std::is_same_v<V, bool>) {
            info.Kind = tkBoolean;
            info.GetOrd = [=](const TObject* o) { return std::int64_t(Get(self(o), getter) ? 1 : 0); };
            if constexpr (writable)
                info.SetOrd = [=](TObject* o, std::int64_t v) { Set<V>(mutableSelf(o), setter, v != 0); };
        } else if constexpr (std::is_enum_v<V>) {
            info.Kind = tkEnumeration;
            info.ElementNames = &property_detail::EnumNamesOf(typeid(V));
            info.GetOrd = [=](const TObject* o) { return std::int64_t(Get(self(o), getter)); };
            if constexpr (writable)
                info.SetOrd = [=](TObject* o, std::int64_t v) { Set<V>(mutableSelf(o), setter, static_cast<V>(v)); };
        } else if constexpr (std::is_integral_v<V>) {
            info.Kind = sizeof(V) > 4 ? tkInt64 : tkInteger;
            info.GetOrd = [=](const TObject* o) { return std::int64_t(Get(self(o), getter)); };
            if constexpr (writable)
                info.SetOrd = [=](TObject* o, std::int64_t v) { Set<V>(mutableSelf(o), setter, static_cast<V>(v)); };
        } else if constexpr (std::is_floating_point_v<V>) {
            info.Kind = tkFloat;
            info.GetFloat = [=](const TObject* o) { return double(Get(self(o), getter)); };
            if constexpr (writable)
                info.SetFloat = [=](TObject* o, double v) { Set<V>(mutableSelf(o), setter, static_cast<V>(v)); };
        } else if constexpr (property_detail::IsSet<V>::value) {
            using E = typename property_detail::IsSet<V>::Element;
            info.Kind = tkSet;
            info.ElementNames = &property_detail::EnumNamesOf(typeid(E));
            const int count = static_cast<int>(info.ElementNames->size());
            info.GetOrd = [=](const TObject* o) {
                const V value = Get(self(o), getter);
                std::int64_t bits = 0;
                for (int i = 0; i < count; ++i)
                    if (value.Contains(static_cast<E>(i)))
                        bits |= std::int64_t{1} << i;
                return bits;
            };
            if constexpr (writable)
                info.SetOrd = [=](TObject* o, std::int64_t bits) {
                    V value;
                    for (int i = 0; i < count; ++i)
                        if (bits & (std::int64_t{1} << i))
                            value.Include(static_cast<E>(i));
                    Set<V>(mutableSelf(o), setter, value);
                };
        } else if constexpr (std::is_pointer_v<V>) {
            using P = std::remove_cv_t<std::remove_pointer_t<V>>;
            info.Kind = tkClass;
            info.GetObjectRef = [=](const TObject* o) -> TObject* { return Get(self(o), getter); };
            info.AcceptsObject = [](const TObject* v) { return !v || dynamic_cast<const P*>(v) != nullptr; };
            if constexpr (writable)
                info.SetObjectRef = [=](TObject* o, TObject* v) {
                    Set<V>(mutableSelf(o), setter, v ? dynamic_cast<P*>(v) : nullptr);
                };
        } else if constexpr (property_detail::IsEvent<V>::value) {
            info.Kind = tkMethod;
            info.GetMethod = [=](const TObject* o) { return std::any(V(Get(self(o), getter))); };
            if constexpr (writable)
                info.SetMethod = [=](TObject* o, const std::any& v) {
                    Set<V>(mutableSelf(o), setter, std::any_cast<const V&>(v));
                };
        } else {
            static_assert(sizeof(V) == 0, "no published kind for this property type");
        }
    }

    std::vector<TPropInfo> m_properties;
};

// Publishes C's own properties the first time it runs (call it from C's constructor). `Parent`
// is C's direct base (TObject for a root); ancestors' properties are not repeated. Every class of
// a chain publishes, if need be with nothing of its own, so the walk from a descendant reaches
// the root.
template <typename C, typename Parent>
void PublishProperties(void (*publish)(TPublisher<C>&))
{
    static const bool published = [publish] {
        TPublisher<C> publisher;
        publish(publisher);
        property_detail::RegisterClassProperties(typeid(C), typeid(Parent), &property_detail::IsInstance<C>,
                                                 publisher.Take());
        return true;
    }();
    (void)published;
}

// Lookups, by name without regard to case; a missing property raises EPropertyError.
const TPropInfo* GetPropInfo(const TObject* instance, const String& name);  // nullptr when missing
bool IsPublishedProp(const TObject* instance, const String& name);
// The object's properties of the given kinds, sorted by name (a derived class's redeclaration
// hides its ancestor's).
std::vector<const TPropInfo*> GetPropList(const TObject* instance, const TTypeKinds& kinds = tkAny);

String GetStrProp(const TObject* instance, const String& name);
void SetStrProp(TObject* instance, const String& name, const String& value);
std::int64_t GetOrdProp(const TObject* instance, const String& name);
void SetOrdProp(TObject* instance, const String& name, std::int64_t value);
double GetFloatProp(const TObject* instance, const String& name);
void SetFloatProp(TObject* instance, const String& name, double value);
TObject* GetObjectProp(const TObject* instance, const String& name);
// Raises EPropertyConvertError for an object that is not of the declared class.
void SetObjectProp(TObject* instance, const String& name, TObject* value);
String GetEnumProp(const TObject* instance, const String& name);
void SetEnumProp(TObject* instance, const String& name, const String& value);

template <typename E>
E GetMethodProp(const TObject* instance, const String& name)
{
    const TPropInfo* info = GetPropInfo(instance, name);
    if (!info || info->Kind != tkMethod)
        throw EPropertyError(L"Property " + name + L" is no event");
    return std::any_cast<E>(info->GetMethod(instance));
}

template <typename E>
void SetMethodProp(TObject* instance, const String& name, const E& value)
{
    const TPropInfo* info = GetPropInfo(instance, name);
    if (!info || info->Kind != tkMethod || !info->SetMethod)
        throw EPropertyError(L"Property " + name + L" is no writable event");
    try {
        info->SetMethod(instance, std::any(value));
    } catch (const std::bad_any_cast&) {
        throw EPropertyConvertError(L"Wrong event type for property " + name);
    }
}

// Any property as text: integers and colours in decimal, "True"/"False", enumeration names,
// sets as "[akLeft,akTop]", a component by its Name. Events and objects cannot be set from text.
String GetPropValue(const TObject* instance, const String& name);
void SetPropValue(TObject* instance, const String& name, const String& value);
