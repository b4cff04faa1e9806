/*
 * Reads a story-line file into plain records in file order. Structural errors fail the whole
 * parse, while odd or missing fields within a line are converted or left empty.
 */
#include "comics/PlotJson.h"

#include "app/CFunc.h"

#include <nlohmann/json.hpp>

namespace {

std::string text_of(nlohmann::ordered_json const& line, char const* key)
{
    auto it = line.find(key);
    if (it == line.end() || it->is_null())
        return "";
    if (it->is_string())
        return it->get<std::string>();
    // Other values keep their JSON spelling, so 5 becomes "5". Strings are returned above because
    // dump would leave them in quotes.
    return it->dump();
}

} // namespace

engine::Result<PlotJson> PlotJson::Parse(std::string_view text)
{
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return engine::make_error("PlotManager: the story-line file is not a JSON object");
    PlotJson out;
    auto it = doc.find("conversation");
    // No conversation is a valid file without lines, not an error.
    if (it == doc.end() || it->is_null())
        return out;
    if (!it->is_array())
        return engine::make_error("PlotManager: \"conversation\" is not a list");
    for (auto const& line : *it) {
        // One bad line rejects the file; the lines already read are not returned.
        if (!line.is_object())
            return engine::make_error("PlotManager: a story line is not an object");
        ::conversation c;
        c.dialog = text_of(line, "dialog");
        c.complete = text_of(line, "complete");
        c.icon = text_of(line, "icon");
        c.miniicon = text_of(line, "miniicon");
        c.shock = text_of(line, "shock");
        c.voice = text_of(line, "voice");
        c.staytime = line.contains("staytime") ? CFunc::ObjToInt32(line["staytime"]) : 0;
        out.conversation.push_back(std::move(c));
    }
    return out;
}
