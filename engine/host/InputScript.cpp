/*
 * Turns the text of an input script into events ordered by time. Each line is split at whitespace
 * and its word count and numbers are checked; it then becomes one event or ends the parse with an
 * error that quotes the line and its number. One bad line therefore discards the events already
 * read.
 */
#include "engine/host/InputScript.h"

#include "engine/storage/Storage.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// A finite number that fits a float: "inf" and "nan" read as numbers, and a NaN time would break
// the sorting of the events.
bool parse_number(std::string const& word, double& out)
{
    auto const* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // from_chars stops at the first character it cannot use, so "1.5s" is caught by ptr not
    // reaching the end. The FLT_MAX limit keeps the later casts to float in range: 1e39 is a
    // finite double but is refused.
    return ec == std::errc() && ptr == end && std::isfinite(out) && std::abs(out) <= FLT_MAX;
}

} // namespace

Result<std::vector<ScriptEvent>> parse_input_script(std::string_view text)
{
    std::vector<ScriptEvent> events;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in an error matches the line in the file.
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty() || w[0][0] == '#')
            continue;
        auto fail = [&](std::string const& why) {
            return make_error("Script: line " + std::to_string(number) + ": " + why + ": " + line);
        };
        ScriptEvent e;
        if (w.size() < 3 || w[0] != "at" || !parse_number(w[1], e.at) || e.at < 0)
            return fail("expected 'at SECONDS EVENT'");
        std::string const& kind = w[2];
        // `count` is the word count of the whole line: "at 1.5 tap 100 200" has 5, with X in w[3]
        // and Y in w[4]. It is checked before either is read, and an exact match also refuses
        // trailing words.
        auto position = [&](size_t count) -> bool {
            if (w.size() != count)
                return false;
            double x, y;
            if (!parse_number(w[3], x) || !parse_number(w[4], y))
                return false;
            e.position = {float(x), float(y)};
            return true;
        };
        if (kind == "tap" || kind == "down" || kind == "move" || kind == "up") {
            if (!position(5))
                return fail("expected X Y");
            e.kind = kind == "tap"    ? ScriptEvent::Kind::Tap
                     : kind == "down" ? ScriptEvent::Kind::Down
                     : kind == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Up;
        } else if (kind == "wheel") {
            double d;
            // The position check runs first, so w[5] is read only when the line has six words.
            if (!position(6) || !parse_number(w[5], d))
                return fail("expected X Y DELTA");
            e.kind = ScriptEvent::Kind::Wheel;
            e.delta = float(d);
        } else if (kind == "back") {
            if (w.size() != 3)
                return fail("'back' takes no arguments");
            e.kind = ScriptEvent::Kind::Back;
        } else if (kind == "screenshot") {
            // The file name is a single word; a path containing a space makes more than four words
            // and fails here.
            if (w.size() != 4)
                return fail("expected FILE");
            e.kind = ScriptEvent::Kind::Screenshot;
            e.file = w[3];
        } else {
            return fail("unknown event '" + kind + "'");
        }
        events.push_back(std::move(e));
    }
    // The stable sort keeps events with the same time in the order they were written, so a down
    // followed by a move at 2.0 stays that way.
    std::stable_sort(events.begin(), events.end(), [](auto const& a, auto const& b) { return a.at < b.at; });
    return events;
}

Result<std::vector<ScriptEvent>> load_input_script(std::filesystem::path const& path)
{
    auto text = read_text_file(path);
    if (text.is_error())
        return make_error("Script: cannot read " + path.string());
    return parse_input_script(text.value());
}

} // namespace engine
