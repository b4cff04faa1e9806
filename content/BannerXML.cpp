/*
 * Converts banner slides to and from JSON through from_json and to_json, which nlohmann finds by
 * argument type.
 */
#include "content/BannerXML.h"

#include "content/JsonFields.h"

void from_json(nlohmann::ordered_json const& json, BannerXML& value)
{
    // Clears whatever value held before, so no text of an earlier slide remains.
    value = BannerXML{};
    jsonf::read(json, "id", value.id);
    jsonf::read(json, "url", value.url);
    jsonf::read(json, "url_pad", value.url_pad);
    jsonf::read(json, "type", value.type);
    jsonf::read(json, "tourl", value.tourl);
    jsonf::read(json, "color1", value.color1);
    jsonf::read(json, "color2", value.color2);
}

void to_json(nlohmann::ordered_json& json, BannerXML const& value)
{
    json = nlohmann::ordered_json{{"id", value.id},       {"url", value.url},       {"url_pad", value.url_pad},
                                  {"type", value.type},   {"tourl", value.tourl},   {"color1", value.color1},
                                  {"color2", value.color2}};
}

std::vector<BannerXML> BannerListFromJson(nlohmann::ordered_json const& json)
{
    std::vector<BannerXML> out;
    if (!json.is_array())
        return out;
    for (auto const& e : json) {
        // Skipped elements close up, so a slide's index may differ from the array's: [5, {}] gives
        // one slide, at index 0.
        if (e.is_object())
            out.push_back(e.get<BannerXML>());
    }
    return out;
}
