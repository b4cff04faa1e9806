#pragma once
// Values that cross the wire to the Android side: the argument and result types of its methods
// (text, boolean, int, long, double, an object reference, or nothing).

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::android {

// An object living on the Android side, by the id that side gave it. Id 0 is the null object.
struct AndroidRef {
    uint64_t id = 0;
    std::string class_name;

    bool is_null() const { return id == 0; }
    bool operator==(AndroidRef const&) const = default;
};

// std::monostate stands for null / void.
using AndroidValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, double, AndroidRef>;
using AndroidArgs = std::vector<AndroidValue>;

// The value as a short text for logs and call records: texts as they are, booleans "true" or
// "false", numbers in decimal, objects as "<class#id>", null as "null".
std::string to_text(AndroidValue const& value);

// Reads a result of type T; the type's default ("", false, 0, null object) when the value is
// of another type.
template<typename T>
T value_as(AndroidValue const& value)
{
    if (auto const* v = std::get_if<T>(&value))
        return *v;
    // An int answer read as long, or a long as int when it fits: the Android side's boxing is loose.
    if constexpr (std::is_same_v<T, int64_t>) {
        if (auto const* i = std::get_if<int32_t>(&value))
            return *i;
    }
    if constexpr (std::is_same_v<T, int32_t>) {
        if (auto const* l = std::get_if<int64_t>(&value); l && *l >= INT32_MIN && *l <= INT32_MAX)
            return int32_t(*l);
    }
    return T{};
}

// C++ arguments to wire values. `long` and `long long` both travel as the 64-bit long.
inline AndroidValue to_value(std::string s) { return AndroidValue(std::move(s)); }
inline AndroidValue to_value(char const* s) { return AndroidValue(std::string(s ? s : "")); }
inline AndroidValue to_value(bool b) { return AndroidValue(b); }
inline AndroidValue to_value(int32_t i) { return AndroidValue(i); }
inline AndroidValue to_value(long l) { return AndroidValue(int64_t(l)); }
inline AndroidValue to_value(long long l) { return AndroidValue(int64_t(l)); }
inline AndroidValue to_value(double d) { return AndroidValue(d); }
inline AndroidValue to_value(float f) { return AndroidValue(double(f)); }
inline AndroidValue to_value(AndroidRef r) { return AndroidValue(std::move(r)); }
inline AndroidValue to_value(AndroidValue v) { return v; }

} // namespace engine::android
