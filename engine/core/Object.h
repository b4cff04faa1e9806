#pragma once
// Identity of scene objects and components. Every Object gets a slot in one registry with a
// generation that changes when the slot is reused, so a Handle made from an Object resolves to
// null once that Object is freed. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    constexpr bool operator==(ObjectId const&) const = default;
    constexpr bool is_null() const { return slot == 0; }
};

class Object {
public:
    Object();
    Object(Object const&) = delete;
    Object& operator=(Object const&) = delete;
    virtual ~Object();

    ObjectId object_id() const { return m_id; }
    // Destruction was asked for; the object is freed at the end of the frame.
    bool is_destroying() const { return m_destroying; }

    static Object* resolve(ObjectId id);
    static size_t live_count();
    // A handle that resolved to nothing was dereferenced: a failed engine check naming the type.
    static void report_bad_handle(std::string_view type, ObjectId id);

protected:
    bool m_destroying = false;
    friend class Engine;

private:
    ObjectId m_id;
};

namespace detail {
// The name of T as the compiler spells it ("engine::GameObject"); works for incomplete types.
template<typename T>
constexpr std::string_view type_name()
{
    std::string_view s = __PRETTY_FUNCTION__;
    auto begin = s.find("T = ");
    if (begin == std::string_view::npos)
        return s;
    begin += 4;
    auto end = s.find_first_of(";]", begin);
    return s.substr(begin, end - begin);
}
} // namespace detail

// A reference that does not keep its target alive and reads null once the target is freed.
template<typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
    {
        if (target)
            m_id = static_cast<Object const*>(target)->object_id();
    }
    template<typename U>
    requires std::is_convertible_v<U*, T*> Handle(Handle<U> const& other) : m_id(other.id()) {}

    T* get() const { return static_cast<T*>(Object::resolve(m_id)); }
    // Dereferencing a handle that resolves to nothing fails an engine check first, so the crash
    // that may follow in a release build comes with the type and the reason.
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_null() const { return get() == nullptr; }
    // Alive and not asked to be destroyed.
    bool is_valid() const
    {
        T* t = get();
        return t && !t->is_destroying();
    }
    ObjectId id() const { return m_id; }
    void reset() { m_id = {}; }
    bool operator==(Handle const& o) const { return m_id == o.m_id; }
    bool operator==(std::nullptr_t) const { return is_null(); }

private:
    T* checked() const
    {
        T* t = get();
        if (!t) [[unlikely]]
            Object::report_bad_handle(detail::type_name<T>(), m_id);
        return t;
    }

    ObjectId m_id;
};

// A handle to a more derived type, null when the target is not one.
template<typename T, typename U>
Handle<T> handle_cast(Handle<U> const& h)
{
    return Handle<T>(dynamic_cast<T*>(h.get()));
}

} // namespace engine
