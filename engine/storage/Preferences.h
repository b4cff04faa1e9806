#pragma once
// The key-value preference store: keys to texts, integers and floats, kept in memory and written
// as one JSON file ("prefs.json" under the data folder). A damaged file is logged and read as
// empty.
//
// When it is written: the engine calls save_when_due() at the end of every frame, which writes a
// changed store at most once per kSaveInterval; the engine calls save() at pause and quit, and
// callers that must not lose a value may too. A failed write is logged once per streak of
// failures, and the frame writes wait a back-off that doubles up to kMaxBackoff.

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

    static constexpr double kSaveInterval = 1.0; // seconds between frame writes
    static constexpr double kMaxBackoff = 60.0;  // seconds, the longest wait after failures

    // Writes the store now when it changed since the last write.
    void save();
    // Writes the store when it changed, the last write is kSaveInterval old and no back-off is
    // running. `now` is the engine's unscaled clock in seconds.
    void save_when_due(double now);
    // Writes that failed since the last one that worked.
    int failed_writes() const { return m_failures; }
    // Drops what is in memory and reads the file again (a new run, in tests).
    void reload();
    std::filesystem::path file_path() const;

private:
    Preferences() = default;
    void ensure_loaded() const;
    template<typename V>
    void set_value(std::string const& key, V const& value);
    void write();

    mutable nlohmann::ordered_json m_values;
    mutable bool m_loaded = false;
    bool m_dirty = false;
    double m_now = 0;           // the clock at the last save_when_due
    double m_last_write = -1e9; // when the last write was tried
    double m_backoff = 0;       // seconds to wait after the last failure
    int m_failures = 0;
};

} // namespace engine
