#pragma once
// The key-value preference store: keys to texts, integers and floats, kept in memory and written
// as one JSON file ("prefs.json" under the data folder) on save(). A damaged file is logged and
// read as empty.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

class Preferences {
public:
    static Preferences& instance();

    bool has_key(std::string const& key) const;
    void delete_key(std::string const& key);
    void delete_all();

    std::string get_string(std::string const& key, std::string const& fallback = "") const;
    int get_int(std::string const& key, int fallback = 0) const;
    float get_float(std::string const& key, float fallback = 0) const;
    void set_string(std::string const& key, std::string const& value);
    void set_int(std::string const& key, int value);
    void set_float(std::string const& key, float value);

    // Writes the store when it changed since the last save.
    void save();
    // Drops what is in memory and reads the file again (a new run, in tests).
    void reload();
    std::filesystem::path file_path() const;

private:
    Preferences() = default;
    void ensure_loaded() const;

    mutable nlohmann::ordered_json m_values;
    mutable bool m_loaded = false;
    bool m_dirty = false;
};

} // namespace engine
