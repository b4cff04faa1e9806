/*
 * Keeps picture progress in a map and converts it to and from one JSON object; Add never
 * overwrites and Set never inserts.
 */
#include "data/tbl_hlist.h"

#include "data/RecordJson.h"
#include "engine/core/Json.h"

void tbl_hlist::Add(int mbid, float prog)
{
    if (hlist.try_emplace(mbid, prog).second)
        needsave = true;
}

void tbl_hlist::Set(int mbid, float prog)
{
    auto it = hlist.find(mbid);
    if (it == hlist.end())
        return;
    // Marks the list changed even when the new value equals the old one.
    it->second = prog;
    needsave = true;
}

std::string tbl_hlist::ToString() const
{
    RecordWriter w;
    w.reserve(hlist.size() * 14 + 2);
    WriteValue(w, hlist);
    return w.take();
}

engine::Result<void> tbl_hlist::Read(std::string_view text)
{
    auto doc = engine::parse_json(text);
    // Filled apart from hlist, so a failed read leaves the current list untouched.
    std::map<int, float> read;
    if (doc.is_error() || !record_json::read(*doc, read))
        return engine::make_error("tbl_hlist: the history list does not read");
    hlist = std::move(read);
    return {};
}
