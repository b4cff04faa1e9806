#include "tools/samplecontent/SampleZoom.h"

#include "painting/SVGWrapper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tools::samplecontent {

namespace {

// At least this much, so even a picture of large blocks can be zoomed into near its lines.
constexpr int kLeast = 4;
constexpr int kMost = 18;
// How far past the zoom at which the smallest numbers appear the view may go: there they are
// at their least legible size.
constexpr float kRoom = 2.0f;

} // namespace

int max_zoom_for(tools::picture::PictureLayout const& layout)
{
    int deepest = -1;
    for (auto const& layer : layout.layers) {
        if (layer.kind != 1)
            continue;
        for (auto const& block : layer.blocks)
            deepest = std::max(deepest, SVGWrapper::GetTxtLevel(block.label_size.y));
    }
    if (deepest < 0)
        return kLeast;
    // Labels of level L appear once the zoom passes txtShowSizeForLevel[L - 1] (level 0 at once).
    float appears = deepest == 0 ? 1.0f : SVGWrapper::txtShowSizeForLevel[size_t(deepest - 1)];
    return std::clamp(int(std::lround(appears * kRoom)), kLeast, kMost);
}

void set_max_zooms(ContentDraft& draft, std::map<std::string, tools::picture::SampleFiles> const& built)
{
    auto entry =
        std::find_if(draft.entries.begin(), draft.entries.end(), [](auto const& e) { return e.name == "art"; });
    if (entry == draft.entries.end())
        return;
    auto doc = nlohmann::ordered_json::parse(entry->text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("data") || !doc["data"].is_array())
        return;
    std::map<std::string, std::string> sample_of;
    for (auto const& p : draft.pictures)
        sample_of[p.path] = p.sample;
    for (auto& item : doc["data"]) {
        auto it = sample_of.find("art/" + item.value("id", std::string()));
        if (it == sample_of.end())
            continue;
        if (auto files = built.find(it->second); files != built.end())
            item["sz"] = max_zoom_for(files->second.picture.layout);
    }
    entry->text = doc.dump();
}

} // namespace tools::samplecontent
