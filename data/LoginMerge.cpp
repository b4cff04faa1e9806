/*
 * Reads the login answer and merges the account it describes into the local records.
 * wxActivityResult::Read takes the outer reply apart and DBData::Read the login data, both
 * returning an error instead of a partly filled result. LoginMerge::Apply then works on the parsed
 * data: it stores the login profile, adopts the server's user record if the account differs, and
 * lets BuildLists note which pictures to upload and download. It transfers no picture itself and
 * leaves the history list unchanged.
 */
#include "data/LoginMerge.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "data/DB.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "engine/core/Json.h"

#include <algorithm>

namespace {

void append_once(std::vector<int>& list, int id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

} // namespace

engine::Result<wxActivityResult> wxActivityResult::Read(std::string_view text)
{
    auto parsed = engine::parse_json(text);
    if (parsed.is_error())
        return engine::make_error("wxActivityResult: " + parsed.error().message);
    if (!parsed->is_object())
        return engine::make_error("wxActivityResult: the answer is not a JSON object");
    auto const& doc = *parsed;
    wxActivityResult r;
    // An absent or null member stays at its default; other values must be readable as text.
    if (auto it = doc.find("msg"); it != doc.end() && !it->is_null() && !record_json::read(*it, r.msg))
        return engine::make_error("wxActivityResult: msg is not a text");
    if (auto it = doc.find("data"); it != doc.end() && !it->is_null() && !record_json::read(*it, r.data))
        return engine::make_error("wxActivityResult: data is not a text");
    return r;
}

engine::Result<DBData> DBData::Read(std::string_view text, std::string const& localUid)
{
    auto parsed = engine::parse_json(text);
    if (parsed.is_error())
        return engine::make_error("DBData: " + parsed.error().message);
    if (!parsed->is_object())
        return engine::make_error("DBData: the login data is not a JSON object");
    auto const& doc = *parsed;
    DBData d;
    // True when the member is absent, null or readable; in the first two cases out is left as it
    // was.
    auto text_member = [&](char const* key, std::string& out) {
        auto it = doc.find(key);
        return it == doc.end() || it->is_null() || record_json::read(*it, out);
    };
    if (!text_member("cid", d.cid) || !text_member("uid", d.uid))
        return engine::make_error("DBData: cid or uid is not a text");
    if (auto it = doc.find("opendb"); it != doc.end() && !it->is_null()) {
        if (!it->is_object() || !record_json::read_fields(d.opendb, *it))
            return engine::make_error("DBData: opendb is not a login profile");
    }
    if (auto it = doc.find("user"); it != doc.end() && !it->is_null()) {
        auto user = std::make_shared<tbl_user>();
        if (!it->is_object() || !record_json::read_fields(*user, *it))
            return engine::make_error("DBData: user is not a user record");
        // The account exists already, whatever the record says of itself.
        user->isNewUser = false;
        // A record without a uid takes the one beside it, so the adopted user can be recognised by
        // Apply's uid comparison at the next login.
        if (user->uid.empty())
            user->uid = d.uid;
        d.user = std::move(user);
    }
    if (auto it = doc.find("history"); it != doc.end() && !it->is_null()) {
        if (!it->is_object())
            return engine::make_error("DBData: history is not an object");
        for (auto e = it->begin(); e != it->end(); ++e) {
            int id = CFunc::ObjToInt32(e.key());
            int32_t value = 0;
            // One unreadable value rejects the login data as a whole, while an id that is not
            // positive only loses its own entry.
            if (!record_json::read(e.value(), value))
                return engine::make_error("DBData: the progress of \"" + e.key() + "\" is not a number");
            // An id that is no picture would fail its download at every sync.
            if (id <= 0) {
                Fun::LogError("DBData: progress under \"" + e.key() + "\" names no picture; left out");
                continue;
            }
            d.history.emplace_back(id, value);
        }
    }
    // Another account's data is adopted whole, so it must be there.
    if (d.uid != localUid && (d.uid.empty() || !d.user))
        return engine::make_error("DBData: the reply names another account without its user record");
    return d;
}

// Local pictures that the server lacks or holds with another progress go up; pictures found only
// on the server go down. With 1 and 2 local, 2 and 3 on the server and equal progress for 2, up
// gets 1 and down gets 3. On a conflict the local side wins. Ids already in the lists stay, and
// none is added twice.
void LoginMerge::BuildLists(std::map<int, float> const& local, std::vector<std::pair<int, int>> const& server,
                            std::vector<int>& up, std::vector<int>& down)
{
    std::map<int, int> remote;
    // emplace keeps the first value if the server names an id twice.
    for (auto const& [id, hundredths] : server)
        remote.emplace(id, hundredths);
    for (auto const& [id, progress] : local) {
        // The server counts in whole hundredths, so the local float is converted before the
        // comparison.
        auto it = remote.find(id);
        if (it == remote.end() || it->second != CFunc::FloatToInt100(progress, 100))
            append_once(up, id);
    }
    for (auto const& [id, hundredths] : server) {
        if (!local.count(id))
            append_once(down, id);
    }
}

void LoginMerge::Apply(DBData const& data, std::string const& loginType)
{
    // Without a store, a UserData or a user record nothing is changed.
    DB* store = DB::inst.get();
    UserData* state = UserData::inst.get();
    if (!store || !state || !store->user)
        return;

    authdb profile = data.opendb;
    profile.loginType = loginType;
    state->OpenDB = profile;

    if (data.uid != store->user->uid && data.user) {
        // The queued upload of the old user must go before the user is replaced: its key is built
        // from the old cid, and its entry still holds the old record.
        store->removeSaveList(tbl_user::type + "_" + std::to_string(store->user->cid.get()));
        store->user = data.user;
        // Marks the adopted record as changed, since saveUser skips one that is not.
        store->user->needsave = true;
    }

    // Both lists are filled in place inside UserData, so the flag below is what gets them saved.
    BuildLists(store->hislist.hlist, data.history, state->Local2Www.ref(), state->Www2Local.ref());
    state->needsave = true;
}
