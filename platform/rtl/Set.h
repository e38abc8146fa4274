#pragma once
// Sets of enumeration values (or small integers): up to 256 members, as in a Pascal "set of".
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <typename Enum>
class TSet {
public:
    constexpr TSet() noexcept = default;
    constexpr TSet(std::initializer_list<Enum> members) noexcept
    {
        for (Enum member : members)
            Include(member);
    }

    constexpr TSet& Include(Enum member) noexcept
    {
        const auto bit = Bit(member);
        m_words[bit / 64] |= std::uint64_t{1} << (bit % 64);
        return *this;
    }
    constexpr TSet& Exclude(Enum member) noexcept
    {
        const auto bit = Bit(member);
        m_words[bit / 64] &= ~(std::uint64_t{1} << (bit % 64));
        return *this;
    }
    constexpr bool Contains(Enum member) const noexcept
    {
        const auto bit = Bit(member);
        return (m_words[bit / 64] >> (bit % 64)) & 1;
    }
    constexpr bool Empty() const noexcept { return *this == TSet(); }

    constexpr TSet& operator|=(const TSet& other) noexcept
    {
        for (std::size_t i = 0; i < kWords; ++i)
            m_words[i] |= other.m_words[i];
        return *this;
    }
    constexpr TSet& operator&=(const TSet& other) noexcept
    {
        for (std::size_t i = 0; i < kWords; ++i)
            m_words[i] &= other.m_words[i];
        return *this;
    }
    // Set difference, as Pascal's "-".
    constexpr TSet& operator-=(const TSet& other) noexcept
    {
        for (std::size_t i = 0; i < kWords; ++i)
            m_words[i] &= ~other.m_words[i];
        return *this;
    }
    friend constexpr TSet operator|(TSet a, const TSet& b) noexcept { return a |= b; }
    friend constexpr TSet operator&(TSet a, const TSet& b) noexcept { return a &= b; }
    friend constexpr TSet operator-(TSet a, const TSet& b) noexcept { return a -= b; }
    friend constexpr TSet operator|(TSet a, Enum b) noexcept { return a.Include(b); }
    friend constexpr TSet operator-(TSet a, Enum b) noexcept { return a.Exclude(b); }
    friend constexpr bool operator==(const TSet&, const TSet&) noexcept = default;

    // Pascal's "<=": every member of this set is in the other.
    constexpr bool IsSubsetOf(const TSet& other) const noexcept { return (*this - other).Empty(); }

private:
    static constexpr std::size_t kWords = 4;

    static constexpr std::size_t Bit(Enum member) noexcept
    {
        const auto value = static_cast<std::size_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<Enum>>>(
            static_cast<std::underlying_type_t<Enum>>(member)));
        assert(value < kWords * 64);
        return value;
    }

    std::array<std::uint64_t, kWords> m_words{};
};
