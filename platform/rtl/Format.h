#pragma once
// Format with the runtime's specifiers: "%" [index ":"] ["-"] [width] ["." precision] type, where
// index, width and precision may be "*" (taken from the next argument) and type is one of
//   d u x (integers; precision = minimum digits), s (precision = maximum characters), f e g n m
//   (floating point; f n m default to two decimals, e and g to 15 digits), p (pointer).
// "%%" is a percent sign. A specifier that does not match its argument raises EConvertError.
#include "rtl/String.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <variant>

class TFormatArg {
public:
    TFormatArg(int value) : m_value(static_cast<std::int32_t>(value)) {}
    TFormatArg(unsigned value) : m_value(static_cast<std::int64_t>(value)) {}
    TFormatArg(long value) : m_value(Integer(value)) {}
    TFormatArg(unsigned long value) : m_value(Integer(value)) {}
    TFormatArg(long long value) : m_value(static_cast<std::int64_t>(value)) {}
    TFormatArg(unsigned long long value) : m_value(static_cast<std::int64_t>(value)) {}
    TFormatArg(double value) : m_value(value) {}
    TFormatArg(const wchar_t* value) : m_value(String(value ? value : L"")) {}
    TFormatArg(const String& value) : m_value(value) {}
    TFormatArg(std::wstring_view value) : m_value(String(value)) {}
    TFormatArg(wchar_t value) : m_value(String(1, value)) {}
    TFormatArg(const void* value) : m_value(value) {}
    TFormatArg(const char*) = delete;  // narrow text is no String; convert it first

    // 32-bit integers, 64-bit integers, floating point, text, pointers.
    using Value = std::variant<std::int32_t, std::int64_t, double, String, const void*>;
    const Value& Get() const { return m_value; }

private:
    template <typename T>
    static Value Integer(T value)
    {
        if constexpr (sizeof(T) <= 4)
            return static_cast<std::int32_t>(value);
        else
            return static_cast<std::int64_t>(value);
    }

    Value m_value;
};

String Format(const String& format, std::initializer_list<TFormatArg> args);
