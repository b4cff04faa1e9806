#include "content/CatalogueStream.h"

#include "content/JsonPackage.h"
#include "data/RecordJson.h"

#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

// Errors come back as codes; nothing is thrown.
#define SIMDJSON_EXCEPTIONS 0
#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <limits>

// [SECTION] Values
// [SECTION] Records
// [SECTION] Field tables
// [SECTION] Documents

namespace catalogue_stream {

namespace {

namespace od = simdjson::ondemand;
using simdjson::SUCCESS;

static_assert(Pelmar::JsonPackage::kTextPadding >= simdjson::SIMDJSON_PADDING);

// A container may open at this nesting at most, as in engine::parse_json (the root is 0).
constexpr int kMaxNesting = engine::kJsonMaxDepth - 1;

// [SECTION] Values --------------------------------------------------------------------------------

// Text that the tree reader might read otherwise: control characters (raw ones are malformed
// JSON there, escaped ones rare enough to leave to it) and the UTF-8 form of a lone surrogate,
// which simdjson writes for an escape that the tree reader refuses.
bool plain_text(std::string_view s)
{
    // Eight bytes at a time while none is a control character or the lead byte 0xED; the bytes
    // from the first that may be are looked at one by one.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t x;
        std::memcpy(&x, s.data() + i, 8);
        uint64_t const below_space = (x - kOnes * 0x20) & ~x & kHighs;
        uint64_t const ed = x ^ (kOnes * 0xED);
        uint64_t const is_ed = (ed - kOnes) & ~ed & kHighs;
        if (below_space | is_ed)
            break;
    }
    for (; i < s.size(); ++i) {
        auto c = uint8_t(s[i]);
        if (c < 0x20)
            return false;
        if (c == 0xED && i + 1 < s.size() && uint8_t(s[i + 1]) >= 0xA0)
            return false;
    }
    return true;
}

// Every value of a member the catalogue does not read, checked as strictly as the tree reader
// parses it, so an ignored member cannot let a malformed text through.
bool check(od::value& v, int nesting)
{
    od::json_type type;
    if (v.type().get(type) != SUCCESS)
        return false;
    switch (type) {
    case od::json_type::object: {
        od::object object;
        if (nesting > kMaxNesting || v.get_object().get(object) != SUCCESS)
            return false;
        for (auto result : object) {
            od::field field;
            std::string_view key;
            if (std::move(result).get(field) != SUCCESS || field.unescaped_key().get(key) != SUCCESS || !plain_text(key)
                || !check(field.value(), nesting + 1))
                return false;
        }
        return true;
    }
    case od::json_type::array: {
        od::array array;
        if (nesting > kMaxNesting || v.get_array().get(array) != SUCCESS)
            return false;
        for (auto result : array) {
            od::value element;
            if (std::move(result).get(element) != SUCCESS || !check(element, nesting + 1))
                return false;
        }
        return true;
    }
    case od::json_type::string: {
        std::string_view s;
        return v.get_string().get(s) == SUCCESS && plain_text(s);
    }
    case od::json_type::number: {
        od::number n;
        return v.get_number().get(n) == SUCCESS;
    }
    case od::json_type::boolean: {
        bool b;
        return v.get_bool().get(b) == SUCCESS;
    }
    case od::json_type::null: {
        bool null = false;
        return v.is_null().get(null) == SUCCESS && null;
    }
    }
    return false;
}

// The value as the tree reader holds it, for the members and the unusual values that the
// streaming reader leaves to the field tables: the text of the value, parsed by the same parser
// under the same nesting limit.
bool tree_value(od::value& v, int nesting, json& out)
{
    od::json_type type;
    if (v.type().get(type) != SUCCESS)
        return false;
    std::string_view raw;
    if (type == od::json_type::object) {
        od::object object;
        if (v.get_object().get(object) != SUCCESS || object.raw_json().get(raw) != SUCCESS)
            return false;
    } else if (type == od::json_type::array) {
        od::array array;
        if (v.get_array().get(array) != SUCCESS || array.raw_json().get(raw) != SUCCESS)
            return false;
    } else {
        raw = v.raw_json_token();
    }
    auto parsed = engine::parse_json(raw, engine::kJsonMaxDepth - nesting);
    if (parsed.is_error())
        return false;
    out = std::move(*parsed);
    return true;
}

template<typename T>
bool read_as_tree(od::value& v, int nesting, T& out)
{
    json j;
    return tree_value(v, nesting, j) && record_json::read(j, out);
}

// Whole numbers in range are read here; anything else as the tree reader reads it. A getter
// that finds another type leaves the value where it is, for the tree reader's turn.
bool read_value(od::value& v, int nesting, int32_t& out)
{
    int64_t x = 0;
    switch (v.get_int64().get(x)) {
    case SUCCESS:
        if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max())
            return false;
        out = int32_t(x);
        return true;
    case simdjson::INCORRECT_TYPE:
        return read_as_tree(v, nesting, out);
    default:
        return false;
    }
}

bool read_value(od::value& v, int nesting, std::string& out)
{
    std::string_view s;
    switch (v.get_string().get(s)) {
    case SUCCESS:
        if (!plain_text(s))
            return false;
        out.assign(s);
        return true;
    case simdjson::INCORRECT_TYPE:
        return read_as_tree(v, nesting, out);
    default:
        return false;
    }
}

template<typename R>
bool read_record(od::value& v, int nesting, R& out);

// A list member is filled in place, as the field tables fill it: null leaves it as it is.
template<typename T>
bool read_value(od::value& v, int nesting, std::vector<T>& out)
{
    od::json_type type;
    if (v.type().get(type) != SUCCESS)
        return false;
    if (type == od::json_type::null) {
        bool null = false;
        return v.is_null().get(null) == SUCCESS && null;
    }
    od::array array;
    if (type != od::json_type::array || nesting > kMaxNesting || v.get_array().get(array) != SUCCESS)
        return false;
    // A list of records is counted first: one skim of the array spares the regrowth of a list
    // that holds thousands of records. Lists of numbers are short or cheap to grow.
    if constexpr (FieldRecord<T>) {
        size_t count = 0;
        if (array.count_elements().get(count) != SUCCESS)
            return false;
        out.reserve(out.size() + count);
    }
    for (auto result : array) {
        od::value element;
        if (std::move(result).get(element) != SUCCESS)
            return false;
        T& added = out.emplace_back();
        bool read;
        if constexpr (FieldRecord<T>)
            read = read_record(element, nesting + 1, added);
        else
            read = read_value(element, nesting + 1, added);
        if (!read)
            return false;
    }
    return true;
}

// [SECTION] Records -------------------------------------------------------------------------------

template<typename R>
struct StreamField {
    std::string_view name;
    bool (*fast)(R&, od::value&, int nesting) = nullptr; // null: through the field table's reader
    RecordField<R> const* tree = nullptr;
};

template<typename R>
std::vector<StreamField<R>> const& stream_fields();

template<typename R>
bool read_fields(od::object& object, int nesting, R& out)
{
    auto const& fields = stream_fields<R>();
    uint64_t seen = 0;
    // Records of a list mostly name their members in one order: the search starts after the
    // member found last.
    size_t next = 0;
    for (auto result : object) {
        od::field field;
        std::string_view key;
        if (std::move(result).get(field) != SUCCESS || field.unescaped_key().get(key) != SUCCESS || !plain_text(key))
            return false;
        od::value& v = field.value();
        size_t i = next;
        size_t looked = 0;
        while (looked < fields.size() && fields[i].name != key) {
            i = i + 1 == fields.size() ? 0 : i + 1;
            ++looked;
        }
        if (looked == fields.size()) {
            if (!check(v, nesting + 1))
                return false;
            continue;
        }
        // The tree keeps the last of a repeated key; that is left to it.
        if (seen >> i & 1)
            return false;
        seen |= uint64_t(1) << i;
        next = i + 1 == fields.size() ? 0 : i + 1;
        auto const& f = fields[i];
        if (f.fast) {
            if (!f.fast(out, v, nesting + 1))
                return false;
        } else {
            json j;
            if (!tree_value(v, nesting + 1, j) || !f.tree->read(out, j))
                return false;
        }
    }
    return true;
}

template<typename R>
bool read_record(od::value& v, int nesting, R& out)
{
    od::object object;
    if (nesting > kMaxNesting || v.get_object().get(object) != SUCCESS)
        return false;
    return read_fields(object, nesting, out);
}

// [SECTION] Field tables --------------------------------------------------------------------------

template<typename R, auto Member>
bool fast_member(R& r, od::value& v, int nesting)
{
    return read_value(v, nesting, r.*Member);
}

template<typename R>
using FastReader = bool (*)(R&, od::value&, int);

// The field table's members in its order, the listed ones read here and the others (flags,
// language texts, banners) through the table's own readers.
template<typename R>
std::vector<StreamField<R>> make_fields(std::initializer_list<std::pair<std::string_view, FastReader<R>>> fast)
{
    std::vector<StreamField<R>> out;
    for (auto const& f : R::Fields()) {
        StreamField<R> s{f.name, nullptr, &f};
        for (auto const& [name, reader] : fast) {
            if (name == f.name)
                s.fast = reader;
        }
        out.push_back(s);
    }
    return out;
}

template<>
std::vector<StreamField<JsonConfigOne>> const& stream_fields()
{
    using J = JsonConfigOne;
    static auto const s_fields = make_fields<J>({
        {"st", &fast_member<J, &J::st>},
        {"id", &fast_member<J, &J::id>},
        {"cid", &fast_member<J, &J::cid>},
        {"showtime", &fast_member<J, &J::showtime>},
        {"sz", &fast_member<J, &J::sz>},
        {"aspectRatio", &fast_member<J, &J::aspectRatio>},
        {"customTag", &fast_member<J, &J::customTag>},
        {"rare", &fast_member<J, &J::rare>},
        {"tags", &fast_member<J, &J::tags>},
        {"type", &fast_member<J, &J::type>},
    });
    return s_fields;
}

template<>
std::vector<StreamField<Datas>> const& stream_fields()
{
    static auto const s_fields = make_fields<Datas>({{"data", &fast_member<Datas, &Datas::data>}});
    return s_fields;
}

template<>
std::vector<StreamField<PT>> const& stream_fields()
{
    static auto const s_fields = make_fields<PT>({
        {"cid", &fast_member<PT, &PT::cid>},
        {"list", &fast_member<PT, &PT::list>},
        {"type", &fast_member<PT, &PT::type>},
    });
    return s_fields;
}

template<>
std::vector<StreamField<ListJsonConfig>> const& stream_fields()
{
    using L = ListJsonConfig;
    static auto const s_fields = make_fields<L>({
        {"defaultTable", &fast_member<L, &L::defaultTable>},
        {"pt", &fast_member<L, &L::pt>},
    });
    return s_fields;
}

template<>
std::vector<StreamField<JsonConfigJXOne>> const& stream_fields()
{
    using J = JsonConfigJXOne;
    static auto const s_fields = make_fields<J>({
        {"st", &fast_member<J, &J::st>},
        {"id", &fast_member<J, &J::id>},
        {"cid", &fast_member<J, &J::cid>},
        {"value", &fast_member<J, &J::value>},
        {"title", &fast_member<J, &J::title>},
        {"aspectRatio", &fast_member<J, &J::aspectRatio>},
    });
    return s_fields;
}

template<>
std::vector<StreamField<JsonConfigJX>> const& stream_fields()
{
    using J = JsonConfigJX;
    static auto const s_fields = make_fields<J>({
        {"id", &fast_member<J, &J::id>},
        {"cid", &fast_member<J, &J::cid>},
        {"title", &fast_member<J, &J::title>},
        {"detail", &fast_member<J, &J::detail>},
        {"thumbnail", &fast_member<J, &J::thumbnail>},
        {"cover", &fast_member<J, &J::cover>},
        {"cover_pad", &fast_member<J, &J::cover_pad>},
        {"aspectRatio", &fast_member<J, &J::aspectRatio>},
        {"kuangcolor", &fast_member<J, &J::kuangcolor>},
        {"author", &fast_member<J, &J::author>},
        {"label", &fast_member<J, &J::label>},
        {"info", &fast_member<J, &J::info>},
        {"pheader", &fast_member<J, &J::pheader>},
        {"viewImg", &fast_member<J, &J::viewImg>},
        {"rewardid", &fast_member<J, &J::rewardid>},
        {"contentColor", &fast_member<J, &J::contentColor>},
        {"introduceBg_color", &fast_member<J, &J::introduceBg_color>},
        {"rewardtype", &fast_member<J, &J::rewardtype>},
    });
    return s_fields;
}

template<>
std::vector<StreamField<JsonJXConfig>> const& stream_fields()
{
    using J = JsonJXConfig;
    static auto const s_fields = make_fields<J>({
        {"jx", &fast_member<J, &J::jx>},
        {"data", &fast_member<J, &J::data>},
    });
    return s_fields;
}

// [SECTION] Documents -----------------------------------------------------------------------------

template<typename R>
bool read_document(std::string const& text, R& out)
{
    // The parser's buffers live for one document: a large catalogue keeps nothing after.
    od::parser parser;
    simdjson::padded_string copy;
    simdjson::padded_string_view view;
    if (text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING) {
        view = simdjson::padded_string_view(text.data(), text.size(), text.capacity());
    } else {
        copy = simdjson::padded_string(text);
        view = copy;
    }
    od::document doc;
    od::object root;
    if (parser.iterate(view).get(doc) != SUCCESS || doc.get_object().get(root) != SUCCESS)
        return false;
    // Nothing may follow the document.
    return read_fields(root, 0, out) && doc.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

} // namespace

bool read(std::string const& text, Datas& out) { return read_document(text, out); }
bool read(std::string const& text, ListJsonConfig& out) { return read_document(text, out); }
bool read(std::string const& text, JsonJXConfig& out) { return read_document(text, out); }

} // namespace catalogue_stream
