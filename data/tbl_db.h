#pragma once
// tbl_db: the base of every stored record (user record, picture history, device-side user
// state, remote configuration). A record is written whole as its JSON text (ToString) into one
// record file, "db_" + record type + ".dat" in the record folder "gamedb" of the data folder,
// scrambled by CChangeStr. Files are written atomically, so a save cut off half way leaves the
// previous file whole, by a background writer (RecordFileWriter): read() sees what save() last
// gave, whether or not it has reached the disk yet. Main thread only.

#include "engine/core/Result.h"

#include <string>
#include <string_view>

class tbl_db {
public:
    tbl_db() = default;
    tbl_db(tbl_db const&) = delete;
    tbl_db& operator=(tbl_db const&) = delete;
    virtual ~tbl_db() = default;

    // The record differs from what was last written to its file. Never part of the JSON text.
    bool needsave = false;

    // The record's JSON text.
    virtual std::string ToString() const = 0;

    static inline std::string const PlayerPrefskey = "db_";
    static inline std::string const dbSaveForder = "gamedb";
    // The record folder as a file URL ("file://" + data folder + "/gamedb"); "" until the store
    // opens.
    static inline std::string dbSavePath;
    static inline bool needjiami = true;

    static void CreateDBForder();
    // The unscrambled JSON text of the record file of `type`, or "" when there is none.
    static std::string read(std::string const& type);
    // Scrambles `data` and writes it as the record file of `type`, replacing an earlier one.
    static void save(std::string const& data, std::string const& type);
    // Waits until every saved record file is on disk.
    static void FlushWrites();
    // Deletes everything inside the record folder; the folder itself stays.
    static engine::Result<void> DelectDir();

    static std::string FileName(std::string const& type) { return PlayerPrefskey + type + ".dat"; }
};

// The kinds of a save that callers pass along; the save operations accept them and do not act
// on them. (`delete_`: the last label's own name is a C++ keyword.)
struct sqlskm {
    static constexpr char const* insert = "insert";
    static constexpr char const* update = "update";
    static constexpr char const* select = "select";
    static constexpr char const* delete_ = "delete";
};
