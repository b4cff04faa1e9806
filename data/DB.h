#pragma once
// DB: the record store. It holds the player's records for the run (the user record, the
// history list, a cache of picture histories), loads them at start-up, writes them back on the
// save pass, and collects changed records in an upload queue that goes to the game server as
// one "save" request. Each key is queued at most once; the queue holds the live records, so an
// upload carries their state at the time it is sent. Also the two steps of the login sync.
// Main thread only.

#include "data/tbl_history.h"
#include "data/tbl_hlist.h"
#include "data/tbl_user.h"
#include "engine/core/Step.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CWebRequest;

// The record date converter: "yyyy-MM-dd HH:mm:ss" both ways.
struct DateConverter {
    std::string format;
    std::string Write(DateTime const& dt) const { return dt.ToString(format); }
};

class DB {
public:
    using json = nlohmann::ordered_json;

    static inline std::unique_ptr<DB> inst;
    static inline DateConverter const timeFormat{"yyyy-MM-dd HH:mm:ss"};

    // Makes a new store DB::inst (the upload switch on, the queue empty) and creates the record
    // folder.
    static DB& Create();

    std::shared_ptr<tbl_user> user;
    tbl_hlist hislist;
    std::map<int, std::shared_ptr<tbl_history>> historyTmp;
    bool isOpenSaveWeb = true;

    void initDB();

    bool checkMbIsLock(int mbid) const { return hislist.hlist.count(mbid) > 0; }
    // The history list's percent, -1 for an erased painting, -3 when the picture has no entry.
    float getMbprogress(int mbid) const;

    std::shared_ptr<tbl_history> getOneHistory(int mbid, std::string const& mbver, bool save2Web);
    void saveOneHistory(std::shared_ptr<tbl_history> const& his, bool need2web);
    void saveHistory(bool isQuit);
    void removeMb(int mbid);
    void addUnLockMb(int mbid);
    void dealNotSaveHis();

    void saveUser(std::string const& skm, bool need2web);
    void saveHlist();
    void saveWebDB(std::string const& type, int64_t cid, std::string const& skm, std::shared_ptr<tbl_db> db);
    void removeSaveList(std::string const& key);

    // Steps: start them on a component (or await them in a step).
    engine::Step saveToWeb();
    engine::Step saveOneHis(int mbid);
    engine::Step readOneHis(int mbid);

    void SaveOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                json const& customParam);
    void SaveOneHisOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                      json const& customParam);
    void ReadOneHisOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                      json const& customParam);
    // The history in a decoded history reply, whose painted blocks come as a text holding the
    // array ("history":"[1,2]"); the reading is linear in the reply's length.
    static engine::Result<std::shared_ptr<tbl_history>> ReadHistoryReply(std::string_view text);
    // Every "history":"[...]" of `text` with the array unquoted.
    static std::string UnquoteHistory(std::string_view text);

    // The upload queue's keys in order.
    std::vector<std::string> QueueKeys() const;
    bool IsQueued(std::string const& key) const;

    // The request client the steps send through (CWebRequest::inst), or null. A test-injection
    // point: tests hand in their own client; nothing in the app replaces it.
    static std::function<CWebRequest*()> webRequest;

private:
    DB();
    uint64_t m_id = 0;
    std::vector<std::pair<std::string, std::shared_ptr<tbl_db>>> savelist;
};
