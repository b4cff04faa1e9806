#pragma once
// What a record's header needs to declare its field table: the table itself, the readers and the
// JSON type live in data/RecordJson.h, which only the sources that read or write records include.

#include <nlohmann/json_fwd.hpp>

#include <vector>

using json = nlohmann::ordered_json;

template<typename R>
struct RecordField;
