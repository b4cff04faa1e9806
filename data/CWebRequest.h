#pragma once
// CWebRequest: the client of the game server, a component on the root object. Every server
// request goes to the API base + "/api/db" as a signed JSON body; a failed request is sent once
// more after a second while the shared retry budget lasts; the reply is read as webRet and the
// outcome reaches the caller's completion exactly once: "ok", the server's own state, or the
// client's "netError" and "jsonError". Every request has a time-out, and a request whose time
// passes counts as a network error. Also plain JSON requests to other addresses (GetPost) and
// two local operations in the shape of server requests.

#include "engine/core/Component.h"
#include "engine/core/Step.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CWebRequest : public engine::Component {
public:
    using json = nlohmann::ordered_json;
    // (cid, state, msg, data, customParam); data is null unless the state is "ok".
    using WebSaveQueBack =
        std::function<void(int64_t, std::string const&, std::string const&, json const&, json const&)>;
    using WebCallBack = std::function<void(int, json const&)>;

    // A reply of the game server as read; members missing from the reply keep these defaults.
    struct webRet {
        std::string state;
        int64_t cid = 0;
        std::string msg;
        json data;
    };
    // Null when the reply is not a JSON object or a member does not fit.
    static std::optional<webRet> ReadWebRet(std::string_view text);

    static inline engine::Handle<CWebRequest> inst;

    CWebRequest();

    int retryTimes = 2;
    std::string jing = "#";
    // Seconds one request may take before it counts as a network error (setting "server_timeout").
    double timeOutSec = 15;

    // One server request; `callback` (may be empty) is called once when it ends.
    engine::Step saveQueue(std::string type, std::string db, WebSaveQueBack callback, json customParam);
    // A plain request: `jsonStr` as the body to `apiurl`; the reply text comes back in msg.
    engine::Step GetPost(std::string type, std::string jsonStr, std::string apiurl, WebSaveQueBack callback,
                         std::string method, json customParam);

    // The signature of a body holding the six members before "#auth".
    static std::string JsonToMd5(json const& jobj);
    // The signed body of one request, as sent.
    std::string BuildBody(std::string const& type, std::string const& db) const;

    void UnlockBuyMb(int mbid, WebCallBack callback);
    void dealHis(int mbid, float stype, WebCallBack callback);

    // The salt shared with the game server (setting "sign_salt"); never logged.
    static std::string Salt();

    // Requests this component has sent (attempts, retries included).
    int requestsSent() const { return m_sent; }

protected:
    void awake() override { inst = this; }

private:
    int m_sent = 0;
};
