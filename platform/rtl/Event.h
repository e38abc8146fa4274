#pragma once
// Event closures: an (object, method) pair, or any callable. Two closures compare equal when they
// bind the same object and the same method, because code that hooks an event saves the old handler
// and later checks that the one in place is still its own before restoring. A callable compares
// equal only to itself and its copies.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <typename Signature>
class TEvent;

template <typename R, typename... Args>
class TEvent<R(Args...)> {
public:
    TEvent() noexcept = default;
    TEvent(std::nullptr_t) noexcept {}

    template <typename C, typename M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, C*, Args...>
    TEvent(C* object, M method) noexcept
        : m_object(const_cast<void*>(static_cast<const void*>(object)))
    {
        static_assert(sizeof(M) <= sizeof(m_method), "member function pointer too large");
        std::memcpy(m_method, &method, sizeof(M));
        m_invoke = &InvokeMethod<C, M>;
    }

    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, TEvent> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                 std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    TEvent(F&& callable)
        : m_callable(std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable)))
    {
    }

    explicit operator bool() const noexcept { return m_invoke != nullptr || m_callable != nullptr; }

    R operator()(Args... args) const
    {
        if (m_invoke)
            return m_invoke(m_object, m_method, std::forward<Args>(args)...);
        if (m_callable)
            return (*m_callable)(std::forward<Args>(args)...);
        throw std::bad_function_call();
    }

    // The bound object (nullptr for a callable or an empty event).
    void* Data() const noexcept { return m_object; }

    friend bool operator==(const TEvent& a, const TEvent& b) noexcept
    {
        if (a.m_callable || b.m_callable)
            return a.m_callable == b.m_callable;
        // The invoker is left out: (derived, &Base::M) and (base, &Base::M) name the same handler.
        return (a.m_invoke == nullptr) == (b.m_invoke == nullptr) && a.m_object == b.m_object &&
               std::memcmp(a.m_method, b.m_method, sizeof(m_method)) == 0;
    }
    friend bool operator==(const TEvent& a, std::nullptr_t) noexcept { return !a; }

private:
    using MethodBytes = unsigned char[2 * sizeof(void*) + sizeof(std::ptrdiff_t)];
    using Invoker = R (*)(void*, const MethodBytes&, Args&&...);

    template <typename C, typename M>
    static R InvokeMethod(void* object, const MethodBytes& bytes, Args&&... args)
    {
        M method;
        std::memcpy(&method, bytes, sizeof(M));
        return (static_cast<C*>(object)->*method)(std::forward<Args>(args)...);
    }

    void* m_object = nullptr;
    MethodBytes m_method{};
    Invoker m_invoke = nullptr;
    std::shared_ptr<std::function<R(Args...)>> m_callable;
};

class TObject;
using TNotifyEvent = TEvent<void(TObject* sender)>;
