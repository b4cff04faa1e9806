#pragma once
// GlobalString: a text of the content in eleven languages (category names, theme and comic
// titles), read from the content JSON by key name. The app shows `zh`.

#include <nlohmann/json_fwd.hpp>

#include <string>

class GlobalString {
public:
    std::string zh; // simplified Chinese
    std::string ch; // traditional Chinese
    std::string en;
    std::string de;
    std::string es;
    std::string fr;
    std::string it;
    std::string ja;
    std::string ko;
    std::string pt;
    std::string ru;

    std::string ToString() const { return zh; }

    // Keys that are missing or null leave "", other values take their text form.
    static GlobalString FromJson(nlohmann::ordered_json const& json);
    // All eleven keys in field order.
    nlohmann::ordered_json ToJson() const;

    bool operator==(GlobalString const&) const = default;
};

void from_json(nlohmann::ordered_json const& json, GlobalString& value);
void to_json(nlohmann::ordered_json& json, GlobalString const& value);
