#pragma once
// tbl_user: the player's account-level record (DB.inst.user): account ids, item counts, login
// counters and dates, the store channel, the age choice and the texts in which the rewards keep
// achievements, welfare pictures and sign-in state. Record type "user"; upload key "user_" + cid.

#include "app/DateTime.h"
#include "data/Property.h"
#include "data/RecordField.h"
#include "data/tbl_db.h"

#include <cstdint>
#include <string>
#include <vector>

class tbl_user;

// taskP reads "0|0|0|0|0|0" while the stored text is empty.
class TaskPText {
public:
    explicit TaskPText(tbl_user* owner);
    TaskPText(TaskPText const&) = delete;
    TaskPText& operator=(std::string value);
    std::string get() const { return m_value.empty() ? "0|0|0|0|0|0" : m_value; }
    operator std::string() const { return get(); }
    std::string const& stored() const { return m_value; }

private:
    bool* m_flag;
    std::string m_value;
};

class tbl_user : public tbl_db {
public:
    static inline std::string const type = "user";

    tbl_user();

    Property<int64_t> cid{this, 0};
    std::string uid; // not marked: set once per install
    Property<std::string> pwd{this};
    Property<int> money{this, 0};
    Property<int> gold{this, 0};
    Property<int> jltimes{this, 0};
    Property<int> fxtimes{this, 0};
    Property<std::string> ip{this};
    Property<int> tstimes{this, 3};
    Property<std::string> dataP{this};
    TaskPText taskP{this};
    Property<DateTime> regtime;
    Property<std::string> qqdata{this};
    Property<int> logintimes{this, 1};
    Property<int> logindays{this, 1};
    Property<DateTime> logindate;
    Property<int> recomclick{this, 0};
    Property<int> recomover{this, 0};
    Property<std::string> recomdata{this};
    Property<std::string> firstjs{this};
    Property<int> backreward{this, 0};
    Property<std::string> channel{this};
    Property<int> againreward{this, 0};
    Property<int> magicnum{this, 1};
    Property<int> ageindex{this, -1};
    Property<std::string> achievedata{this};
    Property<std::string> achievemedal{this};
    Property<std::string> achievesvg{this};
    Property<std::string> welfaresvg{this};
    Property<std::string> signindata{this};
    Property<int> ad_free{this, 0};

    // Not written: true only in the first run of an install.
    Property<bool> isNewUser{this, true};

    // A new random GUID text (8-4-4-4-12 lower-case hex digits), with which the install is also
    // identified to the analytics client.
    static std::string ver1();

    static std::vector<RecordField<tbl_user>> const& Fields();
    std::string ToString() const override;

private:
    explicit tbl_user(DateTime now);
};
