/*
 * Keeps one table of JSON values and converts them on reading. Loads merge into the table key by
 * key, so the latest writer of a key wins. The typed getters accept several JSON types, which lets
 * a string set from a command-line flag and a real number or boolean from a file serve the same
 * key. A missing key or an unusable type gives the caller's fallback.
 */
#include "engine/core/Settings.h"

#include "engine/core/Json.h"
#include "engine/storage/Storage.h"

namespace engine {

Settings& Settings::instance()
{
    static Settings s_instance;
    return s_instance;
}

Result<void> Settings::load_file(std::filesystem::path const& path)
{
    auto text = read_text_file(path);
    if (text.is_error())
        return make_error("Settings: cannot read " + path.string());
    return load_text(text.value(), path.string());
}

Result<void> Settings::load_text(std::string_view text, std::string const& name)
{
    auto doc = parse_json(text);
    if (doc.is_error())
        return make_error("Settings: " + name + ": " + doc.error().message);
    // Checked before the merge below, so text that fails here or in the parser leaves the earlier
    // values untouched.
    if (!doc->is_object())
        return make_error("Settings: " + name + " is not a JSON object");
    // Replaces whole top-level values: loading {"a":{"x":1}} over {"a":{"y":2}} leaves only x
    // under a.
    for (auto it = doc->begin(); it != doc->end(); ++it)
        m_values[it.key()] = it.value();
    return {};
}

std::string Settings::get_string(std::string const& key, std::string const& fallback) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    if (it->is_string())
        return it->get<std::string>();
    // dump() writes the JSON form, so 42 reads as "42" and true as "true".
    if (it->is_number() || it->is_boolean())
        return it->dump();
    return fallback;
}

int Settings::get_int(std::string const& key, int fallback) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    if (it->is_number())
        return it->get<int>();
    if (it->is_string()) {
        try {
            // stoi stops at the first character it cannot use, so "12px" gives 12, while "abc"
            // throws and ends in the fallback.
            return std::stoi(it->get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

bool Settings::get_bool(std::string const& key, bool fallback) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number())
        return it->get<double>() != 0;
    if (it->is_string()) {
        auto const& s = it->get_ref<std::string const&>();
        // Any other string is false, not the fallback; case matters, so "True" is false too.
        return s == "1" || s == "true" || s == "yes" || s == "on";
    }
    return fallback;
}

double Settings::get_double(std::string const& key, double fallback) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    if (it->is_number())
        return it->get<double>();
    if (it->is_string()) {
        try {
            return std::stod(it->get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

} // namespace engine
