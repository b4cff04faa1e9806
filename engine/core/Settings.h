#pragma once
// Settings of the run: one JSON settings file plus command-line flags, read once at start.
// Built-in keys and salts live here too, with their default values given by the code that reads
// them, so a deployment can replace them without a rebuild.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // Merges a settings file over what is set. The file must hold a JSON object; a file that
    // does not read changes nothing.
    Result<void> load_file(std::filesystem::path const& path);
    // The same for the text of such a file; `name` names it in errors.
    Result<void> load_text(std::string_view text, std::string const& name);

    bool has(std::string const& key) const { return m_values.contains(key); }
    std::string get_string(std::string const& key, std::string const& fallback = "") const;
    int get_int(std::string const& key, int fallback = 0) const;
    bool get_bool(std::string const& key, bool fallback = false) const;
    double get_double(std::string const& key, double fallback = 0) const;

    void set(std::string const& key, nlohmann::ordered_json value) { m_values[key] = std::move(value); }
    void clear() { m_values = nlohmann::ordered_json::object(); }
    nlohmann::ordered_json const& values() const { return m_values; }

private:
    Settings() = default;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};

} // namespace engine
