/*
 * Plays the game server's side of "/api/db". For each request, handle parses the body, checks its
 * signature and records it, then uses up the next scripted reply or, if none is queued, lets
 * answer_itself work on the record store. Script, requests, refused keys, store and next cid are
 * shared with the test under m_mutex, while the static codec and hash functions need no state.
 */
#include "tests/support/FakeGameServer.h"

#include <openssl/evp.h>

namespace cbn_test {

using json = nlohmann::ordered_json;

std::string FakeGameServer::md5_hex(std::string const& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // High half first, in lower case: the byte 0x3A gives "3a". The signature comparison is
        // exact, so case matters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string FakeGameServer::encode_data(std::string const& text)
{
    // Base64 gives 4 characters for each started group of 3 bytes, and EVP_EncodeBlock also writes
    // a closing NUL, hence the extra byte. For 5 bytes the buffer is 4 * 2 + 1 = 9; the call
    // returns 8, and the resize drops the NUL.
    std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<unsigned char const*>(text.data()), int(text.size()));
    out.resize(size_t(n));
    for (auto& c : out)
        c = c == '/' ? '|' : c == '+' ? '_' : c == '=' ? '@' : c;
    return out;
}

std::string FakeGameServer::decode_data(std::string const& text)
{
    std::string in = text;
    for (auto& c : in)
        c = c == '|' ? '/' : c == '_' ? '+' : c == '@' ? '=' : c;
    // Text that can't be whole Base64 groups comes back undecoded, but with the three characters
    // already swapped. The same holds when the decoder rejects it below.
    if (in.empty() || in.size() % 4 != 0)
        return in;
    std::string out(in.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<unsigned char const*>(in.data()), int(in.size()));
    if (n < 0)
        return in;
    // EVP_DecodeBlock counts padding as zero bytes, so they are cut off here: "QQ==" decodes to 3
    // bytes, and taking away 2 leaves "A".
    size_t pad = in.ends_with("==") ? 2 : in.ends_with("=") ? 1 : 0;
    out.resize(size_t(n) - pad);
    return out;
}

FakeGameServer::FakeGameServer(std::string salt) : m_salt(std::move(salt))
{
    m_web.route("/api/db", [this](httplib::Request const& req, httplib::Response& res) { handle(req, res); });
}

void FakeGameServer::script(Scripted reply)
{
    std::lock_guard lock(m_mutex);
    m_script.push_back(std::move(reply));
}

std::vector<GameServerRequest> FakeGameServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t FakeGameServer::request_count() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void FakeGameServer::refuse_keys(std::set<std::string> keys)
{
    std::lock_guard lock(m_mutex);
    // The new set replaces the former one, so an empty set accepts all keys again.
    m_refused = std::move(keys);
}

void FakeGameServer::set_next_cid(int64_t cid)
{
    std::lock_guard lock(m_mutex);
    m_next_cid = cid;
}

std::optional<json> FakeGameServer::stored(std::string const& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_store.find(key);
    if (it == m_store.end())
        return std::nullopt;
    return it->second;
}

void FakeGameServer::store(std::string const& key, json record)
{
    std::lock_guard lock(m_mutex);
    m_store[key] = std::move(record);
}

void FakeGameServer::handle(httplib::Request const& req, httplib::Response& res)
{
    GameServerRequest r;
    r.raw = req.body;
    r.content_type = req.get_header_value("Content-Type");
    // With exceptions off, a malformed body gives a discarded value. It isn't an object, so the
    // fields below keep their defaults and signature_ok stays false, yet the request is still
    // recorded.
    r.body = json::parse(req.body, nullptr, false);
    if (r.body.is_object()) {
        std::string signed_text;
        for (auto it = r.body.begin(); it != r.body.end(); ++it) {
            r.keys.push_back(it.key());
            if (it.key() == "#auth")
                continue;
            // Names and values are joined in the order sent, strings without quotes and other
            // values as JSON text: {"type":"save","cid":7} gives "typesavecid7", to which the salt
            // is added before hashing. The ordered JSON type matters, since sorted members would
            // give another hash.
            signed_text += it.key() + (it->is_string() ? it->get<std::string>() : it->dump());
        }
        r.type = r.body.value("type", "");
        r.uid = r.body.value("uid", "");
        // A missing or non-integer cid becomes -1, which answer_itself treats as a user without
        // one.
        r.cid = r.body.contains("cid") && r.body["cid"].is_number_integer() ? r.body["cid"].get<int64_t>() : -1;
        r.payload = decode_data(r.body.value("data", ""));
        r.signature_ok = r.body.value("#auth", "") == md5_hex(signed_text + m_salt);
    }

    Scripted scripted;
    bool has_script = false;
    {
        // The lock must end with this block: a Hang reply waits without it, and answer_itself
        // takes the same non-recursive mutex again.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(r);
        if (!m_script.empty()) {
            scripted = m_script.front();
            m_script.pop_front();
            has_script = true;
        }
    }
    // A scripted reply is sent whatever the signature, and the store stays untouched.
    if (has_script) {
        switch (scripted.kind) {
        case Scripted::Kind::Answer:
            res.set_content(scripted.answer.dump(), "application/json");
            return;
        case Scripted::Kind::Status500:
            res.status = 500;
            res.set_content("{\"error\":\"server\"}", "application/json");
            return;
        case Scripted::Kind::NoState:
            res.set_content("{\"cid\":1}", "application/json");
            return;
        case Scripted::Kind::NotJson:
            // The text contains "state" in quotes, so a plain search for it succeeds while a JSON
            // parse fails.
            res.set_content("<html>\"state\" busy</html>", "text/html");
            return;
        case Scripted::Kind::Hang:
            m_web.wait_until_released();
            res.set_content("{\"state\":\"ok\"}", "application/json");
            return;
        }
    }
    res.set_content(answer_itself(r).dump(), "application/json");
}

json FakeGameServer::answer_itself(GameServerRequest const& r)
{
    if (!r.signature_ok)
        return {{"state", "err"}, {"msg", "signature"}};
    std::lock_guard lock(m_mutex);
    // Both 0 and -1 yield m_next_cid. It isn't advanced, so several new users get the same number
    // until set_next_cid changes it.
    int64_t cid = r.cid > 0 ? r.cid : m_next_cid;
    if (r.type == "save" || r.type == "saveone") {
        json records = json::parse(r.payload, nullptr, false);
        if (!records.is_object())
            return {{"state", "err"}, {"msg", "payload"}};
        std::string refused;
        for (auto it = records.begin(); it != records.end(); ++it) {
            // Refused keys are listed with a bar after each, such as "a|b|", while the state
            // remains "ok"; the other records are stored.
            if (m_refused.count(it.key()))
                refused += it.key() + "|";
            else
                m_store[it.key()] = it.value();
        }
        return {{"state", "ok"}, {"cid", cid}, {"msg", refused}};
    }
    if (r.type == "readone") {
        // The payload is only the end of the key: "12" reads the record saved as "history_12".
        auto it = m_store.find("history_" + r.payload);
        if (it == m_store.end())
            return {{"state", "nodata"}, {"cid", cid}, {"msg", ""}};
        // The server sends the painted blocks as a text holding the array.
        json record = it->second;
        // This changes the copy, so stored() still returns the array.
        if (record.contains("history") && record["history"].is_array())
            record["history"] = record["history"].dump();
        return {{"state", "ok"}, {"cid", cid}, {"msg", ""}, {"data", encode_data(record.dump())}};
    }
    return {{"state", "ok"}, {"cid", cid}, {"msg", ""}};
}

} // namespace cbn_test
