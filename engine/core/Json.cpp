#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

namespace engine {

template<typename J>
Result<J> parse_json(std::string_view text, int max_depth)
{
    // The callback sees each container open with the number of containers around it. Refusing
    // one there keeps the parser from building it; the flag turns that into an error rather
    // than a silently dropped member. The parser itself keeps its stack on the heap.
    using Event = typename J::parse_event_t;
    bool too_deep = false;
    auto limit = [&too_deep, max_depth](int depth, Event event, J&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= max_depth) {
            too_deep = true;
            return false;
        }
        return true;
    };
    J doc = J::parse(text.begin(), text.end(), limit, false);
    if (too_deep)
        return make_error("JSON: nested deeper than " + std::to_string(max_depth) + " levels");
    if (doc.is_discarded())
        return make_error("JSON: the text is not well-formed");
    return doc;
}

template Result<nlohmann::json> parse_json<nlohmann::json>(std::string_view, int);
template Result<nlohmann::ordered_json> parse_json<nlohmann::ordered_json>(std::string_view, int);

} // namespace engine
