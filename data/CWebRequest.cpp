/*
 * Sends JSON over HTTP as coroutine steps and reports the outcome through a completion. saveQueue
 * wraps the caller's text in a signed envelope made by BuildBody, JsonToMd5 and Salt, then splits
 * the answer into state, cid, msg and data with ReadWebRet; GetPost sends the caller's text
 * unchanged and hands back the raw reply. Both draw on the same member, retryTimes, so failures of
 * one request use up retries of another. UnlockBuyMb and dealHis send nothing and answer before
 * they return.
 */
#include "data/CWebRequest.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/globalData.h"
#include "data/DB.h"
#include "data/RecordJson.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"

// [SECTION] Bodies and signatures
// [SECTION] Server requests
// [SECTION] Plain requests and local operations

namespace {

constexpr char const* kContentType = "application/json;charset=utf-8";

// An empty method means POST. The same number of seconds limits connecting and the request as a
// whole.
engine::HttpRequest json_post(std::string url, std::string body, std::string method, double timeout)
{
    engine::HttpRequest request;
    request.url = std::move(url);
    request.method = method.empty() ? "POST" : std::move(method);
    request.headers = {{"Content-Type", kContentType}};
    request.body = std::move(body);
    request.connect_timeout = timeout;
    request.timeout = timeout;
    return request;
}

} // namespace

// An absent member keeps its default, while a present one that cannot be read rejects the whole
// reply, so the caller gets no half-read answer. A null cid counts as absent and stays 0; data is
// taken as it is, whatever its JSON type.
std::optional<CWebRequest::webRet> CWebRequest::ReadWebRet(std::string_view text)
{
    auto parsed = engine::parse_json(text);
    if (parsed.is_error() || !parsed->is_object())
        return std::nullopt;
    webRet ret;
    auto& doc = *parsed;
    if (auto it = doc.find("state"); it != doc.end() && !record_json::read(*it, ret.state))
        return std::nullopt;
    if (auto it = doc.find("cid"); it != doc.end() && !it->is_null() && !record_json::read(*it, ret.cid))
        return std::nullopt;
    if (auto it = doc.find("msg"); it != doc.end() && !record_json::read(*it, ret.msg))
        return std::nullopt;
    if (auto it = doc.find("data"); it != doc.end())
        ret.data = std::move(*it);
    return ret;
}

CWebRequest::CWebRequest() { timeOutSec = engine::Settings::instance().get_double("server_timeout", 15); }

// [SECTION] Bodies and signatures ---------------------------------------------------------------------

std::string CWebRequest::Salt()
{
    // Three pieces joined at run time, so the salt is not one literal in the binary.
    static std::string const s_builtin = std::string("cbn") + "#" + "7q4";
    return engine::Settings::instance().get_string("sign_salt", s_builtin);
}

// Joins key and value of each member in the object's own order, adds the salt and hashes the
// result. ordered_json keeps insertion order, so the order in which BuildBody adds members is part
// of the signature.
std::string CWebRequest::JsonToMd5(json const& jobj)
{
    std::string text;
    for (auto it = jobj.begin(); it != jobj.end(); ++it) {
        // The signature cannot cover itself; skipping it gives the same sum before and after it is
        // added.
        if (it.key() == "#auth")
            continue;
        text += it.key();
        text += CFunc::ObjToStr(it.value());
    }
    text += Salt();
    return CFunc::Md5Sum(text);
}

std::string CWebRequest::BuildBody(std::string const& type, std::string const& db) const
{
    // Without a store or user record the body carries an empty uid and cid 0.
    tbl_user const* user = DB::inst ? DB::inst->user.get() : nullptr;
    json body = json::object();
    body[jing + "version"] = "1.0.0";
    body["type"] = type;
    body["uid"] = user ? user->uid : std::string();
    body["cid"] = user ? user->cid.get() : int64_t(0);
    body["t"] = CFunc::DateTime2Str(Fun::GetServerDate());
    body["data"] = CFunc::EncodeBase64(db);
    // Set last, because the sum covers the members above; a member added after this line would go
    // out unsigned.
    body[jing + "auth"] = JsonToMd5(body);
    // The replace handler swaps invalid UTF-8 for U+FFFD, where the default handler would throw.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

// [SECTION] Server requests ---------------------------------------------------------------------------

engine::Step CWebRequest::saveQueue(std::string type, std::string db, WebSaveQueBack callback, json customParam)
{
    // The component can go away while this step is suspended, so self is tested after each wait,
    // before a member is touched.
    engine::Handle<CWebRequest> self(this);
    while (true) {
        // uid, cid and the date are read anew for every attempt, so a retry is signed anew.
        auto request = json_post(globalData::webUrl() + globalData::webGameDB, BuildBody(type, db), "POST", timeOutSec);
        ++m_sent;
        auto task = engine::HttpClient::instance().send(std::move(request));
        co_await engine::until_done(task);
        if (!self || task->cancelled())
            co_return;

        auto const& reply = task->response();
        std::string state;
        // For "save", a reply that arrived ends the request even if it is unreadable; for other
        // types a reply without "state" is tried again like a failure.
        if (reply.failed()) {
            state = "netError";
        } else if (type == "save" || reply.body.find("\"state\"") != std::string::npos) {
            bool success = false;
            int64_t cid = 0;
            std::string msg;
            json data;
            if (auto ret = ReadWebRet(reply.body)) {
                // A readable reply, even a refusal, refills the budget.
                retryTimes = 2;
                state = ret->state;
                if (state == "ok") {
                    success = true;
                    cid = ret->cid;
                    data = std::move(ret->data);
                }
                msg = ret->msg;
            } else {
                state = "jsonError";
                Fun::LogError("HttpPostQueue 返回处理失败.");
            }
            // A failed save returns customParam in place of the server's message. DB passes its
            // key list there, which lets SaveOK queue those records again.
            if (type == "save" && !success) {
                cid = 0;
                msg = CFunc::ObjToStr(customParam);
                Fun::LogError("HttpPostQueue失败");
            }
            if (callback)
                callback(cid, state, msg, data, customParam);
            co_return;
        }

        // The retry rule: one budget for every request of this component.
        retryTimes -= 1;
        // From a full budget of 2, the first failure leaves 1 and the request is sent again; the
        // second leaves 0 and is reported. Until a refill, later failures are reported at once.
        if (retryTimes > 0) {
            co_await engine::Seconds{1};
            if (!self)
                co_return;
            continue;
        }
        if (callback)
            callback(0, state, "", json(), customParam);
        co_return;
    }
}

// [SECTION] Plain requests and local operations -----------------------------------------------------------

engine::Step CWebRequest::GetPost(std::string type, std::string jsonStr, std::string apiurl, WebSaveQueBack callback,
                                  std::string method, json customParam)
{
    engine::Handle<CWebRequest> self(this);
    while (true) {
        ++m_sent;
        auto task = engine::HttpClient::instance().send(json_post(apiurl, jsonStr, method, timeOutSec));
        co_await engine::until_done(task);
        if (!self || task->cancelled())
            co_return;
        auto const& reply = task->response();
        // A reply that did not fail is passed on unparsed with an empty state, and the budget is
        // not refilled.
        if (!reply.failed()) {
            if (callback)
                callback(0, "", reply.body, json(), customParam);
            co_return;
        }
        retryTimes -= 1;
        if (retryTimes > 0) {
            co_await engine::Seconds{1};
            if (!self)
                co_return;
            continue;
        }
        if (callback)
            callback(0, "netError", "", json(), customParam);
        co_return;
    }
}

// The completion runs inside this call, with 1 and mbid; nothing is stored.
void CWebRequest::UnlockBuyMb(int mbid, WebCallBack callback)
{
    if (callback)
        callback(1, mbid);
}

// Stores stype as the picture's progress, but only for a picture already in the history list; -1
// marks it erased. The list is just flagged for a later save, while a cached history is emptied
// and handed to saveOneHistory at once. The completion runs in either case.
void CWebRequest::dealHis(int mbid, float stype, WebCallBack callback)
{
    if (DB* store = DB::inst.get(); store && store->hislist.hlist.count(mbid)) {
        store->hislist.hlist[mbid] = stype;
        store->hislist.needsave = true;
        if (auto it = store->historyTmp.find(mbid); it != store->historyTmp.end()) {
            auto his = it->second;
            his->isdel = stype == -1 ? 1 : 0;
            his->progress = 0.0f;
            his->history = std::vector<int>{};
            store->saveOneHistory(his, true);
        }
    }
    if (callback)
        callback(mbid, stype);
}
