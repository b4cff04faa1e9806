/*
 * Builds one JSON line per analytics record, appends it to the events file and reads such lines
 * back. Writing formats the line first and takes the mutex only for the file work; reading holds
 * the same mutex while it loads the text and parses after releasing it. Writer and parser share
 * the two key constants, because the parser cuts the verbatim properties text out between them. A
 * line that does not parse is logged and passed over, so it does not cost the others.
 */
#include "engine/analytics/AnalyticsSink.h"

#include "engine/analytics/PropertySet.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <cstdio>
#include <mutex>

namespace engine::analytics {

namespace {
std::mutex s_mutex;

constexpr std::string_view kPropertiesKey = ",\"properties\":";
constexpr std::string_view kTimeKey = ",\"time\":";
} // namespace

std::string_view record_type_name(RecordType type)
{
    switch (type) {
    case RecordType::Track:
        return "track";
    case RecordType::UserSet:
        return "user_set";
    case RecordType::UserSetOnce:
        return "user_set_once";
    case RecordType::Identify:
        return "identify";
    }
    return "track";
}

std::filesystem::path AnalyticsSink::path() { return Storage::data_dir() / "analytics" / "events.jsonl"; }

std::string AnalyticsSink::format_line(std::string_view channel, RecordType type, std::string_view name,
                                       std::optional<std::string_view> properties, int64_t time)
{
    std::string props = "null";
    if (properties) {
        // The parse mainly serves as a check: JSON on one line is copied as given, so 1.0 stays
        // 1.0, and only text with line breaks is written anew from the parsed document.
        auto doc = parse_json(*properties);
        if (doc.is_error()) {
            Log::warning("AnalyticsSink: properties of " + std::string(name) + " are not JSON");
            props = quote_json(*properties);
        } else if (properties->find_first_of("\r\n") != std::string_view::npos) {
            // JSON text may spread over lines; a line of the sink may not.
            props = doc->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        } else {
            props = std::string(*properties);
        }
    }
    std::string line = "{\"channel\":" + quote_json(channel) + ",\"type\":" + quote_json(record_type_name(type))
                       + ",\"name\":" + quote_json(name);
    line += kPropertiesKey;
    line += props;
    // Time must stay the last member, since parse_line looks for its key from the end of the line.
    line += kTimeKey;
    line += std::to_string(time);
    line += '}';
    return line;
}

void AnalyticsSink::write(std::string_view channel, RecordType type, std::string_view name,
                          std::optional<std::string_view> properties)
{
    // The time is taken before the lock, so lines from several threads may stand slightly out of
    // time order.
    std::string line = format_line(channel, type, name, properties, DeviceClock::now_ms()) + "\n";
    std::lock_guard lock(s_mutex);
    auto file = path();
    std::error_code ec;
    // If the folder is still missing after this, the open below fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Opened for each line: events are rare, and the data folder may change between runs.
    std::FILE* f = std::fopen(file.c_str(), "ab");
    // A folder that cannot be written is said once, not at every event.
    static std::filesystem::path s_failed;
    if (!f) {
        if (s_failed != file)
            Log::error("AnalyticsSink: cannot open " + file.string() + "; events are not kept");
        s_failed = file;
        return;
    }
    // After a successful open the next failure is logged again, even for the same path.
    s_failed.clear();
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Each call stands left of && so that flush and close still run after a failed step; otherwise
    // the file would stay open.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        Log::error("AnalyticsSink: cannot write " + file.string());
}

Result<AnalyticsRecord> AnalyticsSink::parse_line(std::string_view line)
{
    auto parsed = parse_json(line);
    if (parsed.is_error() || !parsed->is_object())
        return make_error("AnalyticsSink: line is not a JSON object");
    auto const& doc = *parsed;
    auto text_of = [&](char const* key) -> std::optional<std::string> {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_string())
            return std::nullopt;
        return it->get<std::string>();
    };
    auto channel = text_of("channel");
    auto type = text_of("type");
    auto name = text_of("name");
    auto time = doc.find("time");
    // A null properties value passes, since only the key has to be present; a fractional time such
    // as 1.5 is refused.
    if (!channel || !type || !name || !doc.contains("properties") || time == doc.end() || !time->is_number_integer())
        return make_error("AnalyticsSink: line lacks channel, type, name, properties or time");
    AnalyticsRecord record;
    record.channel = *channel;
    record.type = *type;
    record.name = *name;
    record.properties = doc["properties"];
    record.time = time->get<int64_t>();
    record.line = std::string(line);
    // The verbatim text between the properties key and the time, which is always last.
    auto begin = line.find(kPropertiesKey);
    // Searching from the end passes over a "time" member inside the properties. The properties key
    // can be searched from the front, because quotes in the channel or name are written escaped
    // and so cannot form it. A line with other spacing or order falls back to a dump of the parsed
    // value.
    auto end = line.rfind(kTimeKey);
    if (begin != std::string_view::npos && end != std::string_view::npos && end > begin)
        record.properties_text =
            std::string(line.substr(begin + kPropertiesKey.size(), end - begin - kPropertiesKey.size()));
    else
        record.properties_text = record.properties.dump();
    return record;
}

Result<std::vector<AnalyticsRecord>> AnalyticsSink::read(std::filesystem::path const& file)
{
    std::vector<AnalyticsRecord> records;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return records;
    std::string text;
    {
        // The lock keeps a line that write is just appending in this process from being read half
        // done.
        std::lock_guard lock(s_mutex);
        auto loaded = read_text_file(file);
        if (loaded.is_error())
            return make_error("AnalyticsSink: cannot read " + file.string());
        text = loaded.release_value();
    }
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still tried; start then becomes size + 1, which ends
        // the loop.
        if (end == std::string::npos)
            end = text.size();
        // Empty lines count too, so the logged number matches the file.
        ++number;
        std::string_view line(text.data() + start, end - start);
        if (!line.empty()) {
            auto record = parse_line(line);
            if (record.is_ok())
                records.push_back(record.release_value());
            else
                Log::error("AnalyticsSink: line " + std::to_string(number) + " of " + file.string() + " does not read");
        }
        start = end + 1;
    }
    return records;
}

} // namespace engine::analytics
