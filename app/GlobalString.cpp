/*
 * Converts the language texts to and from JSON through one shared list of key and field pairs,
 * for_each_field. Reading and writing therefore cannot disagree on a key, and a new language needs
 * its line only there.
 */
#include "app/GlobalString.h"

#include "app/CFunc.h"

#include <nlohmann/json.hpp>

namespace {

template<typename Visit>
void for_each_field(GlobalString& g, Visit&& visit)
{
    // The order of these calls is the key order of the written object, because ordered_json keeps
    // insertion order.
    visit("zh", g.zh);
    visit("ch", g.ch);
    visit("en", g.en);
    visit("de", g.de);
    visit("es", g.es);
    visit("fr", g.fr);
    visit("it", g.it);
    visit("ja", g.ja);
    visit("ko", g.ko);
    visit("pt", g.pt);
    visit("ru", g.ru);
}

} // namespace

GlobalString GlobalString::FromJson(nlohmann::ordered_json const& json)
{
    GlobalString g;
    // Anything but an object, such as null or a plain string, gives a value with every text empty.
    if (!json.is_object())
        return g;
    for_each_field(g, [&](char const* key, std::string& field) {
        if (auto it = json.find(key); it != json.end())
            field = CFunc::ObjToStr(*it);
    });
    return g;
}

nlohmann::ordered_json GlobalString::ToJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The visitor takes fields by mutable reference, which a const object cannot give, hence the
    // copy.
    GlobalString copy = *this;
    for_each_field(copy, [&](char const* key, std::string& field) { json[key] = field; });
    return json;
}

// nlohmann finds these two free functions by argument-dependent lookup when it converts a
// GlobalString.
void from_json(nlohmann::ordered_json const& json, GlobalString& value) { value = GlobalString::FromJson(json); }
void to_json(nlohmann::ordered_json& json, GlobalString const& value) { json = value.ToJson(); }
