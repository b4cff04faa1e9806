/*
 * Turns a layout text into levelList and the shared strip size. LoadGroupLevel resets the state,
 * then hands each skin to ParseGroup, which appends one level and adds its sizing rectangles to
 * the strip. The parser type keeps keys in document order, which the level order and the images'
 * stacking rely on.
 */
#include "comics/LoadLevelJson.h"

#include <algorithm>
#include <charconv>

namespace {

using json = nlohmann::ordered_json;

bool starts_with(std::string const& s, char const* prefix) { return s.rfind(prefix, 0) == 0; }

// A field's decimal value, read from its text as the layout tools write numbers either way.
float number_of(json const& rect, char const* key)
{
    auto it = rect.find(key);
    if (it == rect.end() || it->is_null())
        return 0;
    if (it->is_number())
        return it->get<float>();
    if (!it->is_string())
        return 0;
    std::string const& text = it->get_ref<std::string const&>();
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12.5" gives 12.5, while "12px" and " 12" give 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0.0f;
}

} // namespace

bool LoadLevelJson::IsLevelSpecialImage(std::string const& fragName)
{
    return starts_with(fragName, "dialog") || starts_with(fragName, "guide");
}

int LoadLevelJson::LoadGroupLevel(std::string const& jsonTxt, std::string const& folder, bool storyThree)
{
    // ParseGroup builds the image paths from this, so it is set before any group is read.
    jsonFolder = folder;
    levelList.clear();
    auto doc = json::parse(jsonTxt, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return -1;
    // Cleared only once the text has parsed; after a -1 the size of the previous layout remains.
    levelWidth = 0;
    levelHeight = 0;
    auto skins = doc.find("skins");
    if (skins == doc.end() || !skins->is_object())
        return 0;
    for (auto const& [name, level] : skins->items())
        ParseGroup(name, level, storyThree);
    // With two levels there is only one after the first, so nothing to reverse.
    if (levelList.size() > 2)
        std::reverse(levelList.begin() + 1, levelList.end());
    return 0;
}

void LoadLevelJson::ParseGroup(std::string const& groupName, json const& value, bool storyThree)
{
    LevelInfo info;
    info.name = groupName;
    if (value.is_object()) {
        for (auto const& [imageName, image] : value.items()) {
            if (!image.is_object())
                continue;
            // Each variant becomes its own item, so one image name can occur several times in a
            // level.
            for (auto const& [variant, rect] : image.items()) {
                if (!rect.is_object())
                    continue;
                ImageItem item;
                item.name = imageName;
                item.x = number_of(rect, "x");
                item.y = number_of(rect, "y");
                item.w = number_of(rect, "width");
                item.h = number_of(rect, "height");
                // Tested on the variant key, not the image name. Backgrounds of 1080 by 1500 and
                // 1080 by 900, even in different levels, give a strip of 1080 by 2400.
                if (starts_with(variant, "background") || (storyThree && starts_with(variant, "imaget"))) {
                    levelWidth = item.w;
                    levelHeight += item.h;
                }
                std::string file = variant;
                if (IsLevelSpecialImage(imageName) && rect.contains("name") && rect["name"].is_string())
                    file = rect["name"].get<std::string>();
                item.path = jsonFolder + "/" + file + ".png";
                info.imageList.push_back(std::move(item));
            }
        }
    }
    // A skin that is not an object still adds a level, one without images.
    levelList.push_back(std::move(info));
}
