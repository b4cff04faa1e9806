#pragma once
// One banner slide of a home category or of the comic tab. All seven fields are texts; the
// content package's "artlist" and the remote configuration's "bannerlist2" and "bannermanga"
// use the same shape.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class BannerXML {
public:
    std::string id;      // for "UIFeatured": the theme the slide opens
    std::string url;     // slide image relative to the content root, phones
    std::string url_pad; // the same for tablets
    std::string type;    // what a tap does: "UIFeatured", "URL", ...
    std::string tourl;   // target of a "URL" slide
    std::string color1;  // gradient colours RRGGBB; an empty one switches the gradient off
    std::string color2;

    bool operator==(BannerXML const&) const = default;
};

void from_json(nlohmann::ordered_json const& json, BannerXML& value);
void to_json(nlohmann::ordered_json& json, BannerXML const& value);

// A JSON array of slides; elements that are not objects are skipped, a value that is not an
// array gives an empty list.
std::vector<BannerXML> BannerListFromJson(nlohmann::ordered_json const& json);
