// The streaming reader of the picture entries against the tree reader it stands in for: on the
// same text both give the same records, or both refuse it with the same error.

#include "content/CatalogueJson.h"
#include "content/CatalogueStream.h"
#include "data/RecordJson.h"
#include "tests/support/Paths.h"

#include "engine/storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Selects the parse function in read() and the record type in streams(): Art goes with ParseDatas
// and Datas, ArtList with ParseListJsonConfig and ListJsonConfig, ArtJx with ParseJsonJXConfig and
// JsonJXConfig. A new value needs a branch in both switches.
enum class Entry { Art, ArtList, ArtJx };

// One parse result flattened to values that compare with ==, whichever record type was read. The
// flag stays beside the text so that an error message and a written record are not told apart by
// wording alone.
struct Reading {
    bool ok = false;
    std::string text; // the records written back, or the error
};

// Writes a successful record back through WriteRecord, so two readers are compared by the fields
// that function writes. The error test comes first because *r is meaningful only on success.
template<typename R>
Reading reading_of(engine::Result<R> r)
{
    if (r.is_error())
        return {false, r.error().message};
    return {true, WriteRecord(*r)};
}

// Both readers pass through the same parse functions here, and the reader argument is the one
// difference between two calls on the same text.
Reading read(Entry entry, std::string const& text, CatalogueReader reader)
{
    switch (entry) {
    case Entry::Art:
        return reading_of(ParseDatas(text, reader));
    case Entry::ArtList:
        return reading_of(ParseListJsonConfig(text, reader));
    case Entry::ArtJx:
        return reading_of(ParseJsonJXConfig(text, reader));
    }
    // Reached only by a value outside the enumerators: the result is then a refusal with empty
    // text.
    return {};
}

// Runs both readers on one text and checks flag and text separately with non-fatal checks, so one
// failure shows both differences and later cases still run. The text is cut to 300 bytes to keep
// messages short for the long generated lists; substr(0, 300) also accepts shorter and empty
// texts.
void expect_same(Entry entry, std::string const& text, std::string const& what)
{
    Reading streamed = read(entry, text, CatalogueReader::Streaming);
    Reading tree = read(entry, text, CatalogueReader::Tree);
    EXPECT_EQ(streamed.ok, tree.ok) << what << "\n" << text.substr(0, 300);
    EXPECT_EQ(streamed.text, tree.text) << what << "\n" << text.substr(0, 300);
}

// Calls the streaming reader directly and passes on its own yes or no. expect_same() cannot give
// this answer, since it sees final results and not which reader produced them. The record read is
// thrown away.
bool streams(Entry entry, std::string const& text)
{
    switch (entry) {
    case Entry::Art: {
        Datas d;
        return catalogue_stream::read(text, d);
    }
    case Entry::ArtList: {
        ListJsonConfig l;
        return catalogue_stream::read(text, l);
    }
    case Entry::ArtJx: {
        JsonJXConfig j;
        return catalogue_stream::read(text, j);
    }
    }
    return false;
}

// Builds arrays around a single number: nested(2) is [[1]] and nested(0) is just 1. The containers
// of the surrounding document are not counted, so callers have to add them to reach a given total
// depth.
std::string nested(int containers)
{
    std::string s;
    for (int i = 0; i < containers; ++i)
        s += "[";
    s += "1";
    for (int i = 0; i < containers; ++i)
        s += "]";
    return s;
}

// Joins records with commas but adds no brackets, so the caller wraps them in an array. The ids
// count up from 0, and a count of 0 gives an empty string.
std::string many_records(int count)
{
    std::string s;
    // One operand of the first + has to be a std::string, because two character pointers cannot be
    // added. The comma goes before each record except the first, which leaves no trailing comma.
    for (int i = 0; i < count; ++i)
        s += (i ? "," : "") + std::string(R"({"cid":)") + std::to_string(i) + R"(,"id":"2301/kind/p)"
             + std::to_string(i) + R"(","showtime":"2023-01-01 00:00:00","tags":[1,2,3]})";
    return s;
}

// The entries of the catalogue's fuzz corpus, each file a run of "==> name" lines and texts.
std::vector<std::pair<Entry, std::string>> corpus_entries()
{
    std::vector<std::pair<Entry, std::string>> out;
    auto dir = cbn_test::source_dir() / "fuzz" / "corpus" / "catalogue";
    for (auto const& file : std::filesystem::directory_iterator(dir)) {
        auto text = engine::read_text_file(file.path());
        // An unreadable file is passed over here; the size check in the corpus test catches a
        // corpus that yields too little.
        if (!text)
            continue;
        // A view into text, which lives for one turn of the file loop. That is why each body is
        // copied into its own string before it is stored.
        std::string_view rest = *text;
        while (true) {
            // A header counts at the very start of what is left or right after a newline, so the
            // same characters in the middle of a line do not split an entry.
            size_t at = rest.starts_with("==> ") ? 0 : rest.find("\n==> ");
            if (at == std::string_view::npos)
                break;
            // Steps over the newline, if the match began with one, and the four characters of the
            // marker. For "==> art\n{}" at is 0, four characters go, and "art\n{}" is left: the
            // name is "art" and the body "{}".
            rest.remove_prefix(at + (rest[at] == '\n' ? 1 : 0) + 4);
            size_t eol = rest.find('\n');
            std::string_view name = rest.substr(0, eol);
            // A header that ends the file has no newline. Without this case npos + 1 would wrap to
            // 0, nothing would be removed, and the name would be taken for the body.
            rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 1);
            // The body stops before the newline that introduces the next header. It is not removed
            // from rest, so the next turn searches through it to find that header.
            std::string body(rest.substr(0, rest.find("\n==> ")));
            // Sections with other names are dropped.
            if (name == "art")
                out.emplace_back(Entry::Art, body);
            else if (name == "artlist")
                out.emplace_back(Entry::ArtList, body);
            else if (name == "artjx")
                out.emplace_back(Entry::ArtJx, body);
        }
    }
    return out;
}

} // namespace

// The cases state no expected outcome: a case passes when both readers accept with equal records
// or both refuse with equal errors. A change that alters both readers alike goes unnoticed here.
TEST(CatalogueStream, ReadsWhatTheTreeReaderReadsAndRefusesWhatItRefuses)
{
    struct Case {
        char const* what;
        Entry entry;
        std::string text;
    } cases[] = {
        {"plain picture", Entry::Art,
         R"({"data":[{"st":1,"id":"a/b/c","cid":7,"showtime":"2021-05-01 00:00:00","sz":3,"tags":[1,2],"rare":1}]})"},
        {"loose numbers and texts", Entry::Art,
         R"({"data":[{"cid":"12","st":2.5,"sz":" 3 ","id":123,"customTag":true,"showtime":null,"type":1e2}]})"},
        {"escapes", Entry::Art, R"({"data":[{"id":"a\/b\/\u4e2d\ud83d\ude00","customTag":"tab\there","cid":1}]})"},
        {"escaped key", Entry::Art, R"({"d\u0061ta":[{"c\u0069d":5}]})"},
        {"null list and unknown members", Entry::Art,
         R"({"x":{"y":[null,true,false,-0.5e-3,"z"]},"data":[{"tags":null,"more":[[]]}]})"},
        {"repeated member", Entry::Art, R"({"data":[{"cid":1,"cid":2}]})"},
        {"repeated list", Entry::Art, R"({"data":[{"cid":1}],"data":[{"cid":2},{"cid":3}]})"},
        {"a bad value then a good one", Entry::Art, R"({"data":5,"data":[]})"},
        {"integer too large", Entry::Art, R"({"data":[{"cid":2147483648}]})"},
        {"huge integer", Entry::Art, R"({"data":[{"cid":1}],"n":123456789012345678901234567890})"},
        {"number overflow", Entry::Art, R"({"data":[],"n":1e400})"},
        {"fraction to int", Entry::Art, R"({"data":[{"cid":-3.5}]})"},
        {"text for a number", Entry::Art, R"({"data":[{"cid":"x"}]})"},
        {"record not an object", Entry::Art, R"({"data":[1]})"},
        // The lists are counted before they are read: a list broken past its first records.
        {"records without a comma", Entry::Art, R"({"data":[{"cid":1},{"cid":2} {"cid":3}]})"},
        {"records with a trailing comma", Entry::Art, R"({"data":[{"cid":1},{"cid":2},]})"},
        {"records closed by a brace", Entry::Art, R"({"data":[{"cid":1},{"cid":2}}})"},
        {"ids without a comma", Entry::ArtList, R"({"pt":[{"cid":1,"list":[3,1 2]}]})"},
        {"many records", Entry::Art, R"({"data":[)" + many_records(300) + "]}"},
        {"list not an array", Entry::Art, R"({"data":{"cid":1}})"},
        {"not an object", Entry::Art, R"([{"data":[]}])"},
        {"trailing text", Entry::Art, R"({"data":[]} x)"},
        {"two documents", Entry::Art, R"({"data":[]}{})"},
        {"cut short", Entry::Art, R"({"data":[{"cid":1})"},
        {"empty", Entry::Art, ""},
        {"byte order mark", Entry::Art, "\xEF\xBB\xBF{\"data\":[]}"},
        {"raw control character", Entry::Art, "{\"data\":[{\"id\":\"a\x01\"}]}"},
        {"raw newline in a text", Entry::Art, "{\"data\":[{\"id\":\"a\nb\"}]}"},
        {"lone surrogate", Entry::Art, R"({"data":[{"id":"\ud800"}]})"},
        {"lone low surrogate", Entry::Art, R"({"data":[{"id":"\udc00x"}]})"},
        // Texts are looked at eight bytes at a time: the same, well into a long text.
        {"lone surrogate far into a text", Entry::Art, R"({"data":[{"id":"2301/kind/p1/abcdefgh\ud800x"}]})"},
        {"raw control character far into a text", Entry::Art, "{\"data\":[{\"id\":\"2301/kind/p1/abcdefgh\x1f\"}]}"},
        {"Hangul just below the surrogates", Entry::Art, R"({"data":[{"cid":1,"id":"2301/kind/p\ud7a3\ud7a3ok"}]})"},
        {"bad escape in an ignored member", Entry::Art, R"({"data":[],"n":"\x"})"},
        {"bad literal in an ignored member", Entry::Art, R"({"data":[],"n":tru})"},
        {"leading zero", Entry::Art, R"({"data":[{"cid":01}]})"},
        {"broken UTF-8", Entry::Art, "{\"data\":[{\"id\":\"\xC3\x28\"}]}"},
        {"nested as deep as allowed", Entry::Art, R"({"data":[],"n":)" + nested(63) + "}"},
        {"nested too deep", Entry::Art, R"({"data":[],"n":)" + nested(64) + "}"},
        {"nested too deep in a member read", Entry::ArtList, R"({"pt":[{"name":{"zh":)" + nested(62) + "}}]}"},
        {"categories", Entry::ArtList,
         R"({"defaultTable":2,"pt":[{"cid":0,"name":{"zh":"最新","en":"New"},"list":[3,1],"banner":[{"id":"t","url":"u.png","type":"URL"}]},{"cid":"5","type":2}]})"},
        {"category name not an object", Entry::ArtList, R"({"pt":[{"cid":1,"name":"x"}]})"},
        {"banner of the wrong shape", Entry::ArtList, R"({"pt":[{"cid":1,"banner":[1]}]})"},
        {"themes", Entry::ArtJx,
         R"({"jx":[{"id":"a","cid":[1,2],"aspectRatio":"3:4","ieNew":"true","isEnd":1,"gtitle":{"en":"A"},"rewardtype":"3"}],"data":[{"st":1,"id":"t/k/1","cid":1,"value":30,"sz":3,"gtitle":{"zh":"x"},"sharedetail":"s"}]})"},
        {"theme flag of the wrong kind", Entry::ArtJx, R"({"jx":[{"id":"a","isSpecial":"yes"}]})"},
    };
    for (auto const& c : cases)
        expect_same(c.entry, c.text, c.what);
}

// Cutting real entries short ends the input inside keys, texts, numbers and lists, places that
// hand-written cases would not cover one by one.
TEST(CatalogueStream, TheCorpusAndEveryCutOfItReadAlike)
{
    auto entries = corpus_entries();
    // Without this check an empty corpus would pass, as the loop below would have nothing to
    // compare.
    ASSERT_GE(entries.size(), 3u);
    for (auto const& [entry, text] : entries) {
        expect_same(entry, text, "whole");
        // Prefixes start with the empty text and grow by seven bytes, so a 20-byte entry is cut at
        // 0, 7 and 14. The step limits the work, which grows with the square of the entry's
        // length.
        for (size_t cut = 0; cut < text.size(); cut += 7)
            expect_same(entry, text.substr(0, cut), "cut at " + std::to_string(cut));
    }
}

TEST(CatalogueStream, AWellFormedEntryIsReadWithoutTheTree)
{
    // The corpus's own entries, as the content tool writes them.
    auto dir = cbn_test::source_dir() / "fuzz" / "corpus" / "catalogue";
    struct Case {
        char const* file;
        Entry entry;
    } cases[] = {{"entry_art", Entry::Art}, {"entry_artlist", Entry::ArtList}, {"entry_artjx", Entry::ArtJx}};
    for (auto const& c : cases) {
        auto text = engine::read_text_file(dir / c.file);
        ASSERT_TRUE(text) << c.file;
        // Drops the header line, since the reader expects bare JSON. Everything after it is taken
        // as one body, so each of these files must hold a single entry. With no newline, npos + 1
        // is 0 and the whole text is kept.
        std::string body = text->substr(text->find('\n') + 1);
        EXPECT_TRUE(streams(c.entry, body)) << c.file;
    }
    // A generated list of 300 records must also get through the streaming reader itself.
    EXPECT_TRUE(streams(Entry::Art, R"({"data":[)" + many_records(300) + "]}"));
}
