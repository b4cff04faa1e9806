#pragma once
// tbl_history: one picture's painting history (the painted blocks in order, progress, time and
// a few flags), one record file and one upload key per picture: "history_" + picture id.
// progress is stored in JSON as whole hundredths of a percent (Float2int100) and playSec as
// whole seconds (Float2int).

#include "app/DateTime.h"
#include "data/Property.h"
#include "data/RecordField.h"
#include "data/tbl_db.h"

#include <string>
#include <vector>

// JSON converters bound to tbl_history.progress and tbl_history.playSec only.
struct Float2int100 {
    // floor(value × 100) in single precision; 0 outside the 32-bit range.
    static int32_t Write(float value);
    // A 32-bit integer token divided by 100; anything else (a fraction such as 12.5, a text,
    // null) reads as 0.
    static float Read(json const& token);
};

struct Float2int {
    // floor(value); 0 outside the 32-bit range. Reading is the plain number.
    static int32_t Write(float value);
};

class tbl_history : public tbl_db {
public:
    static inline std::string const type = "history";

    tbl_history();

    Property<std::string> mbver{this};
    Property<float> progress{this, 0.0f};
    Property<std::vector<int>> history{this};
    Property<int> hintCount{this, 0};
    Property<DateTime> addtime;
    Property<DateTime> leveltime;
    Property<DateTime> passtime{this};
    Property<int> mbid{this, 0};
    Property<int> isdel{this, 0};
    Property<int> isReward{this, 0};
    Property<int> tipNum{this, 0};
    Property<float> playSec{this, 0.0f};
    Property<int> love{this, 0};

    // The record type (and upload key) of one picture: "history_" + id.
    static std::string hisID(int mbid) { return type + "_" + std::to_string(mbid); }

    // Erases the painting: no time, no blocks, no progress, no hints used.
    void ClearData();

    static std::vector<RecordField<tbl_history>> const& Fields();
    std::string ToString() const override;

private:
    explicit tbl_history(DateTime now);
};
