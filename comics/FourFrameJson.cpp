/*
 * Maps the JSON list of comics to records and gives access to them by index. FromList converts
 * each entry through FromJson, which reads its fields with small helpers that turn absent or
 * unsuitable values into empty strings, zeros or empty records instead of failing. ComicCatalogue
 * keeps the converted list between calls, and ComicAt and EpisodeAt look into it with range
 * checks.
 */
#include "comics/FourFrameJson.h"

#include "app/CFunc.h"
#include "content/XMLRoot.h"

namespace {

using json = nlohmann::ordered_json;

std::string text_of(json const& o, char const* key)
{
    auto it = o.find(key);
    if (it == o.end() || it->is_null())
        return "";
    // A value that is not a string is kept as its JSON text, so the number 12 becomes "12".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

int int_of(json const& o, char const* key)
{
    auto it = o.find(key);
    return it == o.end() ? 0 : CFunc::ObjToInt32(*it);
}

GlobalString global_of(json const& o, char const* key)
{
    auto it = o.find(key);
    return it != o.end() && it->is_object() ? GlobalString::FromJson(*it) : GlobalString{};
}

FourFramecontent episode_of(json const& e)
{
    FourFramecontent out;
    // A malformed entry still yields an empty episode, so the episodes after it keep their
    // indices.
    if (!e.is_object())
        return out;
    out.idx = int_of(e, "idx");
    out.chapter = int_of(e, "chapter");
    out.desc = text_of(e, "desc");
    out.filename = text_of(e, "filename");
    if (auto it = e.find("cidList"); it != e.end() && it->is_array())
        for (auto const& id : *it)
            out.cidList.push_back(CFunc::ObjToInt32(id));
    return out;
}

} // namespace

FourFrameItem FourFrameItem::FromJson(json const& o)
{
    FourFrameItem item;
    if (!o.is_object())
        return item;
    item.gTopicName = global_of(o, "gTopicName");
    item.gTopicDetail = global_of(o, "gTopicDetail");
    item.TopicName = text_of(o, "TopicName");
    item.TopicDetail = text_of(o, "TopicDetail");
    item.TopicStoryId = int_of(o, "TopicStoryId");
    item.TopicShowId = int_of(o, "TopicShowId");
    item.TopicShow = text_of(o, "TopicShow");
    item.TopicSellAllShow = text_of(o, "TopicSellAllShow");
    item.TopicBanner = text_of(o, "TopicBanner");
    item.diBar = text_of(o, "diBar");
    item.diBarPadPos = text_of(o, "diBarPadPos");
    if (auto c = o.find("Comic"); c != o.end() && c->is_object()) {
        item.Comic.bgColor = text_of(*c, "bgColor");
        if (auto list = c->find("content"); list != c->end() && list->is_array())
            for (auto const& e : *list)
                item.Comic.content.push_back(episode_of(e));
    }
    return item;
}

FourFrameJson FourFrameJson::FromList(json const& mainItem)
{
    FourFrameJson out;
    if (!mainItem.is_array())
        return out;
    for (auto const& comic : mainItem)
        out.MainItem.push_back(FourFrameItem::FromJson(comic));
    return out;
}

FourFrameJson const& ComicCatalogue()
{
    // The copy of the source starts as an empty array, which matches the empty records.
    static json s_source = json::array();
    static FourFrameJson s_records;
    static json const s_empty = json::array();
    XMLRoot const* root = XMLRoot::inst.get();
    json const& now = root ? root->listFourFrameXMLDict : s_empty;
    // Compares the whole list by content, so a reload with equal data keeps the records. A real
    // change replaces them, and pointers obtained earlier from ComicAt or EpisodeAt must not be
    // used after that.
    if (now != s_source) {
        s_source = now;
        s_records = FourFrameJson::FromList(now);
    }
    return s_records;
}

FourFrameItem const* ComicAt(int chapterIndex)
{
    auto const& items = ComicCatalogue().MainItem;
    return chapterIndex >= 0 && chapterIndex < int(items.size()) ? &items[size_t(chapterIndex)] : nullptr;
}

FourFramecontent const* EpisodeAt(int chapterIndex, int storyIndex)
{
    FourFrameItem const* comic = ComicAt(chapterIndex);
    if (!comic || storyIndex < 0 || storyIndex >= int(comic->Comic.content.size()))
        return nullptr;
    return &comic->Comic.content[size_t(storyIndex)];
}
