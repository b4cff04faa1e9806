#pragma once
// Property<T>: a record member whose setter marks its record changed. Assigning (=, +=, ++ ...)
// stores the value and sets the owner's `needsave`; reading converts to the value. Changing a
// list or map in place through ref() or -> does not mark, as the records expect: code that
// must have an in-place change written sets `needsave` itself.

#include <type_traits>
#include <utility>

template<typename T>
class Property {
public:
    template<typename Owner>
    explicit Property(Owner* owner, T value = T{}) : m_flag(&owner->needsave), m_value(std::move(value))
    {}
    Property(Property const&) = delete;

    Property& operator=(T value)
    {
        m_value = std::move(value);
        *m_flag = true;
        return *this;
    }
    Property& operator=(Property const& other) { return *this = other.m_value; }

    T const& get() const { return m_value; }
    operator T const&() const { return m_value; }
    // In place, without marking.
    T& ref() { return m_value; }
    T* operator->() { return &m_value; }
    T const* operator->() const { return &m_value; }

    // A template, so that comparing with a literal of another type (an int64_t member with 0)
    // picks this exact match rather than being ambiguous among the built-in comparisons.
    template<typename U>
    requires(!std::is_same_v<U, Property>) bool operator==(U const& other) const { return m_value == other; }

    template<typename U>
    Property& operator+=(U const& d)
    {
        return *this = T(m_value + d);
    }
    template<typename U>
    Property& operator-=(U const& d)
    {
        return *this = T(m_value - d);
    }
    Property& operator++() { return *this = T(m_value + 1); }
    Property& operator--() { return *this = T(m_value - 1); }

private:
    bool* m_flag;
    T m_value;
};
