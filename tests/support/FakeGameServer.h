#pragma once
// A stand-in for the game server on loopback: it speaks "/api/db" (a signed JSON body whose
// "data" is the app's Base64 variant), checks each request's MD5 signature with the shared salt,
// keeps what "save" and "saveone" send, answers "readone" from it, and can be scripted per
// request: an answer, HTTP 500, a reply without "state", a reply that is not JSON, or a reply
// that never comes. Connections can also be refused outright.

#include "tests/support/FakeWebServer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cbn_test {

struct GameServerRequest {
    std::string raw;               // the body as sent
    nlohmann::ordered_json body;   // parsed
    std::vector<std::string> keys; // the body's member names in order
    std::string type;
    std::string uid;
    int64_t cid = 0;
    std::string payload; // "data" decoded
    bool signature_ok = false;
    std::string content_type;
};

class FakeGameServer {
public:
    struct Scripted {
        enum class Kind { Answer, Status500, NoState, NotJson, Hang } kind = Kind::Answer;
        nlohmann::ordered_json answer;
    };

    explicit FakeGameServer(std::string salt);

    // The API base ("http://127.0.0.1:<port>"); requests go to base + "/api/db".
    std::string base_url() const { return m_web.base_url(); }

    // The next requests are answered by these, in order; after them the server answers itself.
    void script(Scripted reply);
    void answer(nlohmann::ordered_json reply) { script({Scripted::Kind::Answer, std::move(reply)}); }
    void fail_with_500() { script({Scripted::Kind::Status500, {}}); }
    void reply_without_state() { script({Scripted::Kind::NoState, {}}); }
    void reply_not_json() { script({Scripted::Kind::NotJson, {}}); }
    void never_reply() { script({Scripted::Kind::Hang, {}}); }
    void set_refusing(bool refusing) { m_web.set_refusing(refusing); }
    // Lets replies held by never_reply() go.
    void release() { m_web.release_holds(); }

    std::vector<GameServerRequest> requests() const;
    size_t request_count() const;

    // Keys that a "save" reply names as not stored; the server keeps the rest.
    void refuse_keys(std::set<std::string> keys);
    // The cid given to a user that has none yet.
    void set_next_cid(int64_t cid);
    // What the server holds under an upload key.
    std::optional<nlohmann::ordered_json> stored(std::string const& key) const;
    void store(std::string const& key, nlohmann::ordered_json record);

    // The app's Base64 variant, written independently of the app's own.
    static std::string encode_data(std::string const& text);
    static std::string decode_data(std::string const& text);
    static std::string md5_hex(std::string const& text);

private:
    void handle(httplib::Request const& req, httplib::Response& res);
    nlohmann::ordered_json answer_itself(GameServerRequest const& r);

    std::string m_salt;
    mutable std::mutex m_mutex;
    std::deque<Scripted> m_script;
    std::vector<GameServerRequest> m_requests;
    std::set<std::string> m_refused;
    std::map<std::string, nlohmann::ordered_json> m_store;
    int64_t m_next_cid = 42;
    FakeWebServer m_web; // last: its threads stop before the state above goes
};

} // namespace cbn_test
