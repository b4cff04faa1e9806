/*
 * Binds the JSON keys of the picture entries to record members and parses the entries' text. Each
 * Fields() table pairs keys with members and serves both ways of reading: the tree reader works
 * from it, and the streaming reader takes its order from it and borrows its readers for members it
 * has no fast one for. ParseEntry tries streaming first and lets the tree decide when that gives
 * up.
 */
#include "content/CatalogueJson.h"

#include "content/CatalogueStream.h"
#include "data/RecordJson.h"

namespace {

// A GlobalString member: an object's keys by language; any other value fails the read.
template<typename R>
RecordField<R> TextField(std::string_view name, GlobalString R::*member)
{
    RecordField<R> f;
    f.name = name;
    // The member pointer is captured by value, because the lambdas live on in a static table after
    // this call returns.
    f.write = [member](R const& r, RecordWriter& w) { w.raw((r.*member).ToJson()); };
    f.read = [member](R& r, json const& j) {
        // Null counts as read and leaves the member as it was.
        if (j.is_null())
            return true;
        if (!j.is_object())
            return false;
        r.*member = GlobalString::FromJson(j);
        return true;
    };
    return f;
}

template<typename R>
engine::Result<R> ParseEntry(std::string const& text, char const* entry, CatalogueReader reader)
{
    // A failed streaming read is not yet an error: a repeated key, for one, makes it stop, and the
    // text is then parsed again as a tree.
    if (reader == CatalogueReader::Streaming) {
        R streamed;
        if (catalogue_stream::read(text, streamed))
            return streamed;
    }
    // A fresh record, so nothing the streaming reader filled in before it stopped can leak into
    // the result.
    R root;
    auto read = ReadRecord(root, text, std::string("Catalogue: ") + entry);
    if (read.is_error())
        return read.release_error();
    return root;
}

} // namespace

std::vector<RecordField<JsonConfigOne>> const& JsonConfigOne::Fields()
{
    // Built on the first call and then kept unchanged; the streaming reader stores pointers to
    // these elements. Its key search starts after the member found last, so keys that arrive in
    // this order match at the first comparison.
    static std::vector<RecordField<JsonConfigOne>> const s_fields = {
        Field("st", &JsonConfigOne::st),
        Field("id", &JsonConfigOne::id),
        Field("cid", &JsonConfigOne::cid),
        Field("showtime", &JsonConfigOne::showtime),
        Field("sz", &JsonConfigOne::sz),
        Field("aspectRatio", &JsonConfigOne::aspectRatio),
        Field("customTag", &JsonConfigOne::customTag),
        Field("rare", &JsonConfigOne::rare),
        Field("tags", &JsonConfigOne::tags),
        Field("type", &JsonConfigOne::type),
    };
    return s_fields;
}

std::vector<RecordField<Datas>> const& Datas::Fields()
{
    static std::vector<RecordField<Datas>> const s_fields = {Field("data", &Datas::data)};
    return s_fields;
}

std::vector<RecordField<PT>> const& PT::Fields()
{
    // The streaming reader has no fast reader for "name" and "banner", so it reads both through
    // the entries here.
    static std::vector<RecordField<PT>> const s_fields = {
        Field("cid", &PT::cid),       TextField("name", &PT::name), Field("list", &PT::list),
        Field("banner", &PT::banner), Field("type", &PT::type),
    };
    return s_fields;
}

std::vector<RecordField<ListJsonConfig>> const& ListJsonConfig::Fields()
{
    static std::vector<RecordField<ListJsonConfig>> const s_fields = {
        Field("defaultTable", &ListJsonConfig::defaultTable),
        Field("pt", &ListJsonConfig::pt),
    };
    return s_fields;
}

std::vector<RecordField<JsonConfigJXOne>> const& JsonConfigJXOne::Fields()
{
    static std::vector<RecordField<JsonConfigJXOne>> const s_fields = {
        Field("st", &JsonConfigJXOne::st),       Field("id", &JsonConfigJXOne::id),
        Field("cid", &JsonConfigJXOne::cid),     Field("value", &JsonConfigJXOne::value),
        Field("title", &JsonConfigJXOne::title), Field("aspectRatio", &JsonConfigJXOne::aspectRatio),
    };
    return s_fields;
}

std::vector<RecordField<JsonConfigJX>> const& JsonConfigJX::Fields()
{
    using J = JsonConfigJX;
    // The streaming reader marks the members it has seen in a 64-bit mask, by their index here, so
    // a table can hold at most 64; this one has 23. A member missing from its fast list, such as
    // "isEnd", is still read, through this table.
    static std::vector<RecordField<J>> const s_fields = {
        Field("id", &J::id),
        Field("cid", &J::cid),
        Field("title", &J::title),
        Field("detail", &J::detail),
        Field("thumbnail", &J::thumbnail),
        Field("cover", &J::cover),
        Field("cover_pad", &J::cover_pad),
        Field("aspectRatio", &J::aspectRatio),
        Field("kuangcolor", &J::kuangcolor),
        Field("ieNew", &J::ieNew),
        Field("isSpecial", &J::isSpecial),
        Field("isEnd", &J::isEnd),
        Field("author", &J::author),
        Field("label", &J::label),
        Field("info", &J::info),
        Field("pheader", &J::pheader),
        Field("viewImg", &J::viewImg),
        Field("rewardid", &J::rewardid),
        Field("contentColor", &J::contentColor),
        Field("introduceBg_color", &J::introduceBg_color),
        Field("rewardtype", &J::rewardtype),
        TextField("gtitle", &J::gtitle),
        TextField("gdetail", &J::gdetail),
    };
    return s_fields;
}

std::vector<RecordField<JsonJXConfig>> const& JsonJXConfig::Fields()
{
    static std::vector<RecordField<JsonJXConfig>> const s_fields = {
        Field("jx", &JsonJXConfig::jx),
        Field("data", &JsonJXConfig::data),
    };
    return s_fields;
}

// The type argument picks the field table; "art" only labels the error text, as in "Catalogue:
// art".
engine::Result<Datas> ParseDatas(std::string const& text, CatalogueReader reader)
{
    return ParseEntry<Datas>(text, "art", reader);
}
engine::Result<ListJsonConfig> ParseListJsonConfig(std::string const& text, CatalogueReader reader)
{
    return ParseEntry<ListJsonConfig>(text, "artlist", reader);
}
engine::Result<JsonJXConfig> ParseJsonJXConfig(std::string const& text, CatalogueReader reader)
{
    return ParseEntry<JsonJXConfig>(text, "artjx", reader);
}
