#pragma once
// A set of analytics properties in the order they were added, written as one compact JSON
// object: integers as integers, the float in its shortest single-precision form with at least
// one decimal ("1.0", "33.33"), texts as strings, an absent text as null, a JSON value as
// itself. Clearing keeps the storage, so one set can be reused for every event.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::analytics {

using PropertyValue = std::variant<int32_t, int64_t, float, std::optional<std::string>, nlohmann::ordered_json>;

class PropertySet {
public:
    // A key added again replaces its value in place.
    void add(std::string_view key, PropertyValue value);
    void add(std::string_view key, char const* text)
    {
        add(key, PropertyValue(std::optional<std::string>(text ? text : "")));
    }
    void add(std::string_view key, std::string text)
    {
        add(key, PropertyValue(std::optional<std::string>(std::move(text))));
    }
    void add(std::string_view key, std::optional<std::string> text) { add(key, PropertyValue(std::move(text))); }
    void add(std::string_view key, int32_t value) { add(key, PropertyValue(value)); }
    void add(std::string_view key, int64_t value) { add(key, PropertyValue(value)); }
    void add(std::string_view key, float value) { add(key, PropertyValue(value)); }
    void add(std::string_view key, bool) = delete; // say 0 or 1

    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    std::vector<std::pair<std::string, PropertyValue>> const& entries() const { return m_entries; }
    PropertyValue const* find(std::string_view key) const;

    std::string to_json() const;

private:
    std::vector<std::pair<std::string, PropertyValue>> m_entries;
};

// The shortest single-precision text with at least one decimal: 1 → "1.0", 0.1f → "0.1".
// Not-a-number and the infinities have no JSON form and give "null".
std::string format_float(float value);
// A JSON string literal; invalid UTF-8 is replaced rather than refused.
std::string quote_json(std::string_view text);

} // namespace engine::analytics
