#pragma once
// tbl_hlist: the history list, picture id to progress in percent, for every picture that was
// granted, started, finished (100 and above) or erased (-1). Stored alone as one JSON object
// (record type "hlist"), each value a float with at least one decimal place; never uploaded.

#include "engine/core/Result.h"

#include <map>
#include <string>
#include <string_view>

class tbl_hlist {
public:
    static inline std::string const type = "hlist";

    bool needsave = false;
    std::map<int, float> hlist;

    // Adds the entry only when the id is absent (then marks the list changed).
    void Add(int mbid, float prog);
    // Replaces the value only when the id is present (then marks the list changed).
    void Set(int mbid, float prog);

    std::string ToString() const;
    // Reads a stored list; the map is left empty when the text does not read.
    engine::Result<void> Read(std::string_view text);
};
