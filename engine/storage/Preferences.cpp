#include "engine/storage/Preferences.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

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

void Preferences::set_string(std::string const& key, std::string const& value)
{
    ensure_loaded();
    m_values[key] = value;
    m_dirty = true;
}

void Preferences::set_int(std::string const& key, int value)
{
    ensure_loaded();
    m_values[key] = value;
    m_dirty = true;
}

void Preferences::set_float(std::string const& key, float value)
{
    ensure_loaded();
    m_values[key] = double(value);
    m_dirty = true;
}

void Preferences::save()
{
    if (!m_dirty)
        return;
    auto result = write_file_atomic(file_path(), m_values.dump(1));
    if (result.is_error()) {
        Log::error(result.error().message);
        return;
    }
    m_dirty = false;
}

void Preferences::reload()
{
    m_loaded = false;
    m_dirty = false;
    m_values = nlohmann::ordered_json::object();
}

} // namespace engine
