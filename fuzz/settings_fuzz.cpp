// The settings file and the preference file. With the first byte even the input is a settings
// file, merged over an empty set; odd, it is the preference file as found on the device. Every
// value then reads through every getter without failing.

#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "fuzz/FuzzWorld.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::world();
    std::string_view text(reinterpret_cast<char const*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        auto& settings = engine::Settings::instance();
        settings.clear();
        if (settings.load_text(text, "fuzz").is_ok()) {
            for (auto it = settings.values().begin(); it != settings.values().end(); ++it) {
                (void)settings.get_string(it.key());
                (void)settings.get_int(it.key());
                (void)settings.get_bool(it.key());
                (void)settings.get_double(it.key());
            }
        }
        settings.clear();
    } else {
        auto& prefs = engine::Preferences::instance();
        (void)engine::write_file_atomic(prefs.file_path(), text);
        prefs.reload();
        if (auto doc = engine::parse_json(text); doc.is_ok() && doc->is_object()) {
            for (auto it = doc->begin(); it != doc->end(); ++it) {
                (void)prefs.get_string(it.key());
                (void)prefs.get_int(it.key());
                (void)prefs.get_float(it.key());
            }
        }
    }
    fuzz::end_input();
    return 0;
}
