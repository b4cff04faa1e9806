/*
 * Keeps a JSON object in memory, read from disk at the first access rather than at construction.
 * Lookups answer from that object; changes go into it and mark it dirty, and write() sends the
 * whole object through write_file_atomic. Both save paths end in write(), which also keeps the
 * failure count and back-off that save_when_due() uses to pace itself.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <algorithm>

namespace engine {

Preferences& Preferences::instance()
{
    static Preferences s_instance;
    return s_instance;
}

std::filesystem::path Preferences::file_path() const { return Storage::data_dir() / "prefs.json"; }

void Preferences::ensure_loaded() const
{
    if (m_loaded)
        return;
    // Set before the read, so a file that cannot be read or parsed is tried and logged once, not
    // at each lookup.
    m_loaded = true;
    m_values = nlohmann::ordered_json::object();
    std::error_code ec;
    if (!std::filesystem::exists(file_path(), ec))
        return;
    auto text = read_text_file(file_path());
    if (text.is_error()) {
        Log::error(text.error().message);
        return;
    }
    auto doc = parse_json(text.value());
    // Valid JSON with another top level, such as an array, is refused too, since the lookups need
    // an object.
    if (doc.is_error() || !doc->is_object()) {
        Log::error("Preferences: " + file_path().string() + " is damaged; starting empty");
        return;
    }
    m_values = doc.release_value();
}

bool Preferences::has_key(std::string const& key) const
{
    ensure_loaded();
    return m_values.contains(key);
}

void Preferences::delete_key(std::string const& key)
{
    ensure_loaded();
    if (m_values.erase(key) > 0)
        m_dirty = true;
}

void Preferences::delete_all()
{
    ensure_loaded();
    m_values = nlohmann::ordered_json::object();
    m_dirty = true;
}

std::string Preferences::get_string(std::string const& key, std::string const& fallback) const
{
    ensure_loaded();
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string())
        return fallback;
    return it->get<std::string>();
}

int Preferences::get_int(std::string const& key, int fallback) const
{
    ensure_loaded();
    auto it = m_values.find(key);
    // Types are not converted: a stored 3.0 or "3" gives the fallback.
    if (it == m_values.end() || !it->is_number_integer())
        return fallback;
    return it->get<int>();
}

float Preferences::get_float(std::string const& key, float fallback) const
{
    ensure_loaded();
    auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number_float())
        return fallback;
    return it->get<float>();
}

// Setting a value a key already holds changes nothing and writes nothing.
template<typename V>
void Preferences::set_value(std::string const& key, V const& value)
{
    ensure_loaded();
    nlohmann::ordered_json v = value;
    auto it = m_values.find(key);
    // The JSON library finds 1 and 1.0 equal, so the number kind is compared as well. Without
    // that, set_float(1) over a stored integer 1 would change nothing and get_float would go on
    // returning its fallback.
    if (it != m_values.end() && *it == v && it->is_number_float() == v.is_number_float())
        return;
    m_values[key] = std::move(v);
    m_dirty = true;
}

void Preferences::set_string(std::string const& key, std::string const& value) { set_value(key, value); }
void Preferences::set_int(std::string const& key, int value) { set_value(key, value); }
void Preferences::set_float(std::string const& key, float value) { set_value(key, double(value)); }

void Preferences::save()
{
    if (m_dirty)
        write();
}

void Preferences::save_when_due(double now)
{
    // Recorded even when nothing changed, because write() takes its time from here, also when
    // save() calls it.
    m_now = now;
    if (!m_dirty)
        return;
    double wait = m_failures > 0 ? m_backoff : kSaveInterval;
    if (now >= m_last_write && now - m_last_write < wait)
        return; // (a clock that went back, as in a new run, does not hold the write)
    write();
}

void Preferences::write()
{
    // Counts attempts, not successes, so a failed write starts the wait as well.
    m_last_write = m_now;
    auto result = write_file_atomic(file_path(), m_values.dump(1));
    if (result.is_error()) {
        if (m_failures == 0)
            Log::error(result.error().message + "; retrying quietly");
        ++m_failures;
        // Successive failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds.
        m_backoff = std::min(kMaxBackoff, m_backoff > 0 ? m_backoff * 2 : kSaveInterval);
        return;
    }
    if (m_failures > 0)
        Log::info("Preferences: saved after " + std::to_string(m_failures) + " failed writes");
    m_failures = 0;
    m_backoff = 0;
    // Cleared only on success, so changes from a failed write stay due.
    m_dirty = false;
}

// Only resets the state, dropping unsaved changes; the file is read at the next access.
void Preferences::reload()
{
    m_loaded = false;
    m_dirty = false;
    m_last_write = -1e9;
    m_backoff = 0;
    m_failures = 0;
    m_values = nlohmann::ordered_json::object();
}

} // namespace engine
