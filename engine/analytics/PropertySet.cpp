#include "engine/analytics/PropertySet.h"

#include <charconv>
#include <cmath>

namespace engine::analytics {

void PropertySet::add(std::string_view key, PropertyValue value)
{
    for (auto& [k, v] : m_entries) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::string(key), std::move(value));
}

PropertyValue const* PropertySet::find(std::string_view key) const
{
    for (auto const& [k, v] : m_entries) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

std::string format_float(float value)
{
    if (!std::isfinite(value))
        return "null";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return "null";
    std::string text(buffer, end);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

std::string quote_json(std::string_view text)
{
    return nlohmann::ordered_json(std::string(text)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string PropertySet::to_json() const
{
    std::string out = "{";
    bool first = true;
    for (auto const& [key, value] : m_entries) {
        if (!first)
            out += ',';
        first = false;
        out += quote_json(key);
        out += ':';
        struct Visitor {
            std::string& out;
            void operator()(int32_t i) const { out += std::to_string(i); }
            void operator()(int64_t l) const { out += std::to_string(l); }
            void operator()(float f) const { out += format_float(f); }
            void operator()(std::optional<std::string> const& s) const { out += s ? quote_json(*s) : "null"; }
            void operator()(nlohmann::ordered_json const& j) const
            {
                out += j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            }
        };
        std::visit(Visitor{out}, value);
    }
    out += '}';
    return out;
}

} // namespace engine::analytics
