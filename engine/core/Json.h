#pragma once
// The one way to read JSON that comes from outside the program or from disk: a server reply, a
// downloaded document, a settings or record file. Nesting is limited, so a hostile document
// can neither overflow the stack in the parser nor in a later recursive copy, dump or compare:
// a deeper document is refused like a malformed one.

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine {

// Containers (objects and arrays) may nest this deep; the documents of the app need a handful.
inline constexpr int kJsonMaxDepth = 64;

// Parses `text` as one JSON document. Errors read "JSON: ..." (malformed, or nested deeper than
// `max_depth`). Instantiated for nlohmann::json and nlohmann::ordered_json.
template<typename J = nlohmann::ordered_json>
Result<J> parse_json(std::string_view text, int max_depth = kJsonMaxDepth);

} // namespace engine
