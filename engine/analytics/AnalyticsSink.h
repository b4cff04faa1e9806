#pragma once
// Where the analytics services write on this system: one JSON line per event or user-property
// write, appended to "analytics/events.jsonl" under the data folder and flushed as it is written.
//
//     {"channel":"hub","type":"track","name":"PicCilck","properties":{...},"time":1700000000000}
//
// channel: "hub" (the Android side's analytics hub), "sdk" (the in-app analytics client),
// "attribution" and "tracking" (the two attribution services). type: "track", "user_set",
// "user_set_once" or "identify". properties: the JSON text as the caller handed it over,
// verbatim, so its exact form ("1.0", member order) can be checked; null when absent. time: the
// device's wall clock in milliseconds.
//
// The file is appended to rather than rewritten: a cut-off write can leave at most a partial last
// line, which the reader skips with a logged error.

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::analytics {

enum class RecordType { Track, UserSet, UserSetOnce, Identify };

std::string_view record_type_name(RecordType type);

struct AnalyticsRecord {
    std::string channel;
    std::string type;
    std::string name;
    std::string properties_text; // verbatim, "null" when absent
    nlohmann::ordered_json properties;
    int64_t time = 0;
    std::string line;
};

class AnalyticsSink {
public:
    static std::filesystem::path path();

    // `properties` is JSON text; text that is not JSON is kept as a JSON string (and logged), so
    // the line stays readable.
    static void write(std::string_view channel, RecordType type, std::string_view name,
                      std::optional<std::string_view> properties);
    static std::string format_line(std::string_view channel, RecordType type, std::string_view name,
                                   std::optional<std::string_view> properties, int64_t time);

    // Every record of the file in order; a missing file has none. Lines that do not read are
    // skipped with a logged error.
    static Result<std::vector<AnalyticsRecord>> read(std::filesystem::path const& file = path());
    static Result<AnalyticsRecord> parse_line(std::string_view line);
};

} // namespace engine::analytics
