/*
 * Fills a task record from its XML element, reading the id first so that a refused element leaves
 * the texts and lists untouched.
 */
#include "content/taskXML.h"

#include <charconv>

namespace {
std::vector<std::string> split_nonempty(std::string_view text)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string_view::npos)
            end = text.size();
        // A comma right at pos leaves nothing to keep, so "a,,b" gives a and b.
        if (end > pos)
            out.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}
} // namespace

bool taskXML::Init(pugi::xml_node const& element)
{
    std::string_view idText = element.attribute("id").value();
    auto r = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // The whole text must be consumed: "12x" is refused, though id already holds 12 by then.
    if (r.ec != std::errc() || r.ptr != idText.data() + idText.size() || idText.empty())
        return false;
    name = element.attribute("name").value();
    desc = element.attribute("desc").value();
    icon = element.attribute("icon").value();
    szNeed = split_nonempty(element.attribute("need").value());
    szReward = split_nonempty(element.attribute("reward").value());
    return true;
}
