/*
 * Loads, caches, saves and uploads the player's records. Create comes first, then initDB, which
 * fills user, UserData::inst and hislist; after that, changed records are written to disk and,
 * through saveWebDB, put in savelist. saveToWeb empties that queue into one request, and SaveOK
 * puts the records of a failed upload back. saveOneHis and readOneHis move single pictures for the
 * login sync and report to LoginScreens. Completions reach the store through DB::inst and its id,
 * not through a captured pointer.
 */
#include "data/DB.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "data/CWebRequest.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "data/seams/LoginScreens.h"
#include "data/seams/RemoteConfig.h"
#include "engine/core/Seam.h"

#include <algorithm>
#include <atomic>

// [SECTION] Construction and start-up
// [SECTION] Picture records
// [SECTION] User record, history list and the queue
// [SECTION] Upload and the login-sync steps

// [SECTION] Construction and start-up ---------------------------------------------------------------

namespace {

// The login sync's steps on the main interface.
void start_net_load()
{
    if (auto* screens = engine::seam<LoginScreens>())
        screens->StartNetLoad();
}

// iwhere tells which step failed: 1 for saveOneHis, 2 for readOneHis. Without a LoginScreens seam
// the report is dropped.
void net_load_error(int iwhere, int mbid)
{
    if (auto* screens = engine::seam<LoginScreens>())
        screens->NetLoadError(iwhere, mbid);
}

} // namespace

std::function<CWebRequest*()> DB::webRequest = []() -> CWebRequest* { return CWebRequest::inst.get(); };

DB::DB()
{
    // Each store gets its own number, so a completion that arrives after Create has replaced the
    // store can tell that it belongs to the old one.
    static std::atomic<uint64_t> s_next_id{1};
    m_id = s_next_id++;
}

DB& DB::Create()
{
    inst.reset(new DB());
    tbl_db::CreateDBForder();
    return *inst;
}

// Loads the user record, UserData and the history list in turn; one that is missing or unreadable
// is replaced by a fresh one, so user and UserData::inst are set when the last lines use them.
void DB::initDB()
{
    // 1. The user record.
    std::string text = tbl_db::read(tbl_user::type);
    Fun::Log("initUser:" + text);
    user.reset();
    if (!text.empty()) {
        auto read = std::make_shared<tbl_user>();
        if (auto r = ReadRecord(*read, text, "tbl_user"); r.is_ok()) {
            // A record found on disk means the user has been here before, whatever the stored flag
            // says.
            read->isNewUser = false;
            user = std::move(read);
        } else {
            Fun::LogError("initUser Error:" + r.error().message);
        }
    }
    if (!user) {
        user = std::make_shared<tbl_user>();
        user->cid = 0;
        user->uid = tbl_user::ver1();
        Fun::Log("initUser" + user->uid);
        // The upload switch is only read from the config further down, so this call still sees its
        // earlier value, which is on for a store just made by Create.
        saveUser(sqlskm::insert, true);
    }

    // 2. The device-side user state.
    text = tbl_db::read(UserData::type);
    if (!text.empty()) {
        auto read = std::make_unique<UserData>();
        if (auto r = ReadRecord(*read, text, "UserData"); r.is_ok())
            UserData::inst = std::move(read);
        else
            Fun::LogError("initUserData Error:" + r.error().message);
    }
    if (!UserData::inst) {
        UserData::inst = std::make_unique<UserData>();
        UserData::inst->newUserData();
    }

    // 3. The history list.
    hislist = tbl_hlist();
    text = tbl_db::read(tbl_hlist::type);
    bool listed = false;
    if (!text.empty()) {
        if (auto r = hislist.Read(text); r.is_ok())
            listed = true;
        else
            Fun::LogError("initList Error:" + r.error().message);
    }
    if (!listed) {
        // A failed Read may have filled part of the list, so it is emptied.
        hislist.hlist.clear();
        Fun::Log("initList");
    }

    // 4. to 7.
    historyTmp.clear();
    auto* config = engine::seam<RemoteConfig>();
    // Uploads stay off unless a RemoteConfig is present and its NetStatus is 1.
    isOpenSaveWeb = config && config->NetStatus() == 1;
    user->logintimes += 1;
    user->logindate = Fun::GetServerDate();
    UserData::inst->updateData();
}

float DB::getMbprogress(int mbid) const
{
    auto it = hislist.hlist.find(mbid);
    return it == hislist.hlist.end() ? -3.0f : it->second;
}

// [SECTION] Picture records --------------------------------------------------------------------------

std::shared_ptr<tbl_history> DB::getOneHistory(int mbid, std::string const& mbver, bool save2Web)
{
    // The cached object itself is returned, so the caller, the cache and the upload queue share
    // one record and see each other's changes.
    if (auto it = historyTmp.find(mbid); it != historyTmp.end())
        return it->second;
    std::shared_ptr<tbl_history> his;
    std::string text = tbl_db::read(tbl_history::hisID(mbid));
    if (!text.empty()) {
        auto read = std::make_shared<tbl_history>();
        if (auto r = ReadRecord(*read, text, "tbl_history"); r.is_ok())
            his = std::move(read);
        else
            Fun::LogError(tbl_history::hisID(mbid) + ": " + r.error().message);
    }
    // No file, or one that cannot be read, gives a new history. With save2Web it is also queued
    // for upload; either way it is cached but not written to disk here.
    if (!his) {
        his = std::make_shared<tbl_history>();
        his->mbid = mbid;
        his->mbver = mbver;
        if (save2Web)
            saveWebDB(tbl_history::type, mbid, sqlskm::insert, his);
    }
    historyTmp[mbid] = his;
    return his;
}

void DB::saveOneHistory(std::shared_ptr<tbl_history> const& his, bool need2web)
{
    // An unchanged record is neither written nor queued, so calling this on each save pass is
    // cheap.
    if (!his || !his->needsave)
        return;
    his->needsave = false;
    tbl_db::save(his->ToString(), tbl_history::hisID(his->mbid));
    if (need2web)
        saveWebDB(tbl_history::type, his->mbid, sqlskm::update, his);
}

// A normal pass writes changed histories and queues them for upload. On quitting they are only
// written, and the picture ids still waiting in the queue are kept in UserData for dealNotSaveHis
// to queue again.
void DB::saveHistory(bool isQuit)
{
    for (auto& [id, his] : historyTmp)
        saveOneHistory(his, !isQuit);
    if (!isQuit)
        return;
    std::vector<int> waiting;
    for (auto const& [key, record] : savelist) {
        // Keys have the form type, underscore, id; the extra 1 skips the underscore, so a key
        // ending in "_12" gives 12.
        if (key.starts_with(tbl_history::type))
            waiting.push_back(CFunc::ObjToInt32(key.substr(tbl_history::type.size() + 1)));
    }
    // With nothing waiting, the list stored earlier is left as it is.
    if (!waiting.empty() && UserData::inst)
        UserData::inst->saveHisIDList = std::move(waiting);
}

// Takes the picture off the list and empties its history in the cache. Neither is written here;
// the list is flagged for the next saveHlist.
void DB::removeMb(int mbid)
{
    hislist.hlist.erase(mbid);
    hislist.needsave = true;
    auto his = getOneHistory(mbid, "", false);
    his->progress = 0.0f;
    his->history = std::vector<int>{};
}

void DB::addUnLockMb(int mbid)
{
    // A picture already listed keeps its progress and history.
    if (hislist.hlist.count(mbid))
        return;
    auto his = getOneHistory(mbid, "", true);
    his->progress = 0.0f;
    his->history = std::vector<int>{};
    hislist.hlist[mbid] = 0.0f;
    hislist.needsave = true;
    saveHlist();
}

// Queues the histories that saveHistory noted on quitting, then clears the note so they are not
// queued twice.
void DB::dealNotSaveHis()
{
    if (!UserData::inst)
        return;
    std::vector<int> ids = UserData::inst->saveHisIDList;
    for (int id : ids) {
        auto his = getOneHistory(id, "", true);
        saveWebDB(tbl_history::type, id, sqlskm::update, his);
    }
    UserData::inst->saveHisIDList = std::vector<int>{};
}

// [SECTION] User record, history list and the queue ---------------------------------------------------

void DB::saveUser(std::string const& skm, bool need2web)
{
    // A user record without changes is neither written nor queued.
    if (!user || !user->needsave)
        return;
    user->needsave = false;
    tbl_db::save(user->ToString(), tbl_user::type);
    if (need2web)
        saveWebDB(tbl_user::type, user->cid, skm, user);
}

void DB::saveHlist()
{
    if (!hislist.needsave)
        return;
    hislist.needsave = false;
    tbl_db::save(hislist.ToString(), tbl_hlist::type);
}

// Does nothing while uploads are off, for a null record or for a key already waiting. User cid 0
// gives a key ending in "_0", picture 12 one ending in "_12".
void DB::saveWebDB(std::string const& type, int64_t cid, std::string const& skm, std::shared_ptr<tbl_db> db)
{
    if (!isOpenSaveWeb || !db)
        return;
    std::string key = type + "_" + std::to_string(cid);
    if (IsQueued(key))
        return;
    savelist.emplace_back(std::move(key), std::move(db));
}

void DB::removeSaveList(std::string const& key)
{
    std::erase_if(savelist, [&](auto const& e) { return e.first == key; });
}

bool DB::IsQueued(std::string const& key) const
{
    return std::any_of(savelist.begin(), savelist.end(), [&](auto const& e) { return e.first == key; });
}

std::vector<std::string> DB::QueueKeys() const
{
    std::vector<std::string> keys;
    for (auto const& [key, record] : savelist)
        keys.push_back(key);
    return keys;
}

// [SECTION] Upload and the login-sync steps -------------------------------------------------------------

engine::Step DB::saveToWeb()
{
    if (!isOpenSaveWeb || savelist.empty())
        co_return;
    CWebRequest* request = webRequest ? webRequest() : nullptr;
    if (!request)
        co_return; // nothing to send through yet; the queue waits for the next pass
    RecordWriter payload;
    payload.begin_object();
    std::string keys;
    for (auto const& [key, record] : savelist) {
        payload.key(key);
        payload.raw_text(record->ToString());
        // Each key is followed by a bar, even a single one; SaveOK recognises a key list by that
        // bar.
        keys += key + "|";
    }
    payload.end_object();
    // Emptied before the wait, so a record changed while the request is under way can be queued
    // again. The request carries the record texts as they are now.
    savelist.clear();
    uint64_t id = m_id;
    // Only the id is captured, since this store may be gone when the reply comes.
    auto done = [id](int64_t cid, std::string const& state, std::string const& msg, json const& data,
                     json const& param) {
        if (DB::inst && DB::inst->m_id == id)
            DB::inst->SaveOK(cid, state, msg, data, param);
    };
    co_await request->saveQueue("save", payload.take(), done, keys);
}

// Takes over a server cid if the user has none yet, then queues the records of a failed batch
// again. The keys come from msg, where saveQueue puts them when a save is refused or unreadable.
void DB::SaveOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                json const& customParam)
{
    if (cid > 0 && user && user->cid == 0)
        user->cid = cid;
    // A batch lost on the network comes back with no key list; it goes back into the queue all
    // the same, so its records are sent with the next pass.
    std::string list = msg;
    if (list.empty() && state == "netError")
        list = CFunc::ObjToStr(customParam);
    // Text without a bar is an ordinary message, not a key list.
    if (!isOpenSaveWeb || list.find('|') == std::string::npos)
        return;
    std::string shown = list;
    while (!shown.empty() && shown.back() == '|')
        shown.pop_back();
    Fun::LogError("异步数据出错, 重新加入队列:" + shown);

    // For "a_1|b_2|", which has 8 characters, start runs 0, 4, 8, 9: two keys, then an empty part
    // that is skipped, then the end.
    size_t start = 0;
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        std::string part = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        start = bar == std::string::npos ? list.size() + 1 : bar + 1;
        if (part.empty() || IsQueued(part))
            continue;
        // The split is at the first underscore, so the part before it must be the whole type name
        // to match.
        size_t under = part.find('_');
        std::string kind = part.substr(0, under);
        if (kind == tbl_user::type && user) {
            // The key is built anew from the present cid, so a user sent under cid 0 is queued
            // under the cid received since.
            saveWebDB(tbl_user::type, user->cid, sqlskm::update, user);
        } else if (kind == tbl_history::type && under != std::string::npos) {
            int mbid = CFunc::ObjToInt32(part.substr(under + 1));
            auto it = historyTmp.find(mbid);
            // The cached record is queued, so the next upload carries its latest state.
            if (mbid > 0 && it != historyTmp.end())
                saveWebDB(tbl_history::type, mbid, sqlskm::update, it->second);
        }
    }
}

engine::Step DB::saveOneHis(int mbid)
{
    // Null both when uploads are off and when there is no client.
    CWebRequest* request = isOpenSaveWeb && webRequest ? webRequest() : nullptr;
    if (!request) {
        // Nothing can be sent: the picture goes back to its list instead of being dropped.
        net_load_error(1, mbid);
        co_return;
    }
    auto his = getOneHistory(mbid, "", false);
    RecordWriter payload;
    payload.begin_object();
    payload.key(tbl_history::hisID(mbid));
    payload.raw_text(his->ToString());
    payload.end_object();
    uint64_t id = m_id;
    auto done = [id](int64_t cid, std::string const& state, std::string const& msg, json const& data,
                     json const& param) {
        if (DB::inst && DB::inst->m_id == id)
            DB::inst->SaveOneHisOK(cid, state, msg, data, param);
    };
    // The id travels as customParam, because SaveOneHisOK needs it to name the picture that
    // failed.
    co_await request->saveQueue("saveone", payload.take(), done, std::to_string(mbid));
}

void DB::SaveOneHisOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                      json const& customParam)
{
    if (state == "ok")
        start_net_load();
    else
        net_load_error(1, CFunc::ObjToInt32(customParam));
}

std::string DB::UnquoteHistory(std::string_view text)
{
    // Each match runs from "history":"[ to the first ]" after it, on one line. One forward scan:
    // the next closing mark and the next line break are only searched again once passed, so a
    // long block list costs one pass (a backtracking matcher recursed once per character).
    static constexpr std::string_view kOpen = R"("history":"[)";
    static constexpr std::string_view kClose = R"(]")";
    std::string out;
    out.reserve(text.size());
    size_t pos = 0, close = 0, line = 0;
    bool close_known = false, line_known = false;
    while (true) {
        size_t start = text.find(kOpen, pos);
        if (start == std::string_view::npos)
            break;
        size_t body = start + kOpen.size();
        // A remembered mark is still good if it lies at or after body. One that was not found
        // stays not found, so it is not searched for again.
        if (!close_known || (close != std::string_view::npos && close < body)) {
            close = text.find(kClose, body);
            close_known = true;
        }
        if (close == std::string_view::npos)
            break; // no later match either
        if (!line_known || (line != std::string_view::npos && line < body)) {
            line = text.find_first_of("\r\n", body);
            line_known = true;
        }
        // A line break before the closing mark means no match here. The opening is copied
        // unchanged and the scan goes on behind it. With no line break left, line is npos, which
        // is never less than close.
        if (line < close) {
            out.append(text.substr(pos, body - pos));
            pos = body;
            continue;
        }
        // Turns "history":"[1,2]" into "history":[1,2]; the closing mark includes the quote, so
        // skipping it drops that quote too.
        out.append(text.substr(pos, start - pos));
        out += R"("history":[)";
        out.append(text.substr(body, close - body));
        out += ']';
        pos = close + kClose.size();
    }
    out.append(text.substr(pos));
    return out;
}

engine::Result<std::shared_ptr<tbl_history>> DB::ReadHistoryReply(std::string_view text)
{
    auto his = std::make_shared<tbl_history>();
    if (auto r = ReadRecord(*his, UnquoteHistory(text), "tbl_history"); r.is_error())
        return r.release_error();
    return his;
}

engine::Step DB::readOneHis(int mbid)
{
    CWebRequest* request = isOpenSaveWeb && webRequest ? webRequest() : nullptr;
    if (!request) {
        net_load_error(2, mbid);
        co_return;
    }
    uint64_t id = m_id;
    auto done = [id](int64_t cid, std::string const& state, std::string const& msg, json const& data,
                     json const& param) {
        if (DB::inst && DB::inst->m_id == id)
            DB::inst->ReadOneHisOK(cid, state, msg, data, param);
    };
    // The id serves twice: as the request's data and as the customParam that names the picture on
    // failure.
    std::string text = std::to_string(mbid);
    co_await request->saveQueue("readone", text, done, text);
}

void DB::ReadOneHisOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                      json const& customParam)
{
    if (state != "ok") {
        net_load_error(2, CFunc::ObjToInt32(customParam));
        return;
    }
    auto read = ReadHistoryReply(CFunc::DecodeBase64(CFunc::ObjToStr(data)));
    // An unreadable history is logged and nothing is stored, but start_net_load still runs, so one
    // bad record does not stop the sync.
    if (read.is_error()) {
        Fun::LogError("data:" + read.error().message);
    } else if (auto his = read.release_value(); his->mbid > 0) {
        int mbid = his->mbid;
        // Progress already in the local list is kept. Otherwise the server's is taken, with -1 for
        // a history whose isdel is 1.
        if (!hislist.hlist.count(mbid)) {
            hislist.hlist[mbid] = his->isdel == 1 ? -1.0f : his->progress.get();
            hislist.needsave = true;
        }
        historyTmp[mbid] = his;
        if (his->love == 1 && UserData::inst) {
            auto& loved = UserData::inst->LoveTemplateList.ref();
            // The search keeps a picture from being listed as loved twice.
            if (std::find(loved.begin(), loved.end(), mbid) == loved.end()) {
                loved.push_back(mbid);
                UserData::inst->needsave = true;
            }
        }
        // The record came from the server, so it is written to disk without being queued for
        // upload.
        saveOneHistory(his, false);
    }
    start_net_load();
}
