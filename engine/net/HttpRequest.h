#pragma once
// What one HTTP exchange asks for and what it got back. A response tells apart the ways a
// request can end: a reply (any status), a reply with an error status (400 and up), a network
// failure (no connection, refused, DNS, broken transfer), a time-out, or a cancellation.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string url; // http://, https:// or file:// (a local file read on the worker)
    std::string method = "GET";
    std::vector<HttpHeader> headers;
    std::string body;           // raw bytes, sent as they are
    double connect_timeout = 0; // seconds; 0 leaves libcurl's default
    double timeout = 0;         // seconds for the whole exchange; 0 means none
    bool follow_redirects = true;
    // Seconds in which no byte may move (received or sent, the connection included) before the
    // transfer ends as timed out; 0 means none. Unlike `timeout`, a slow transfer that keeps
    // moving is never cut off.
    double stall_timeout = 0;
};

enum class HttpOutcome { Pending, Ok, HttpError, NetworkError, TimedOut, Cancelled };

char const* to_string(HttpOutcome outcome);

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Pending;
    long status = 0;                 // the HTTP status; 200 for a file that was read
    std::vector<HttpHeader> headers; // of the last response when redirects were followed
    std::string body;
    std::string error; // "Http: ..." when the outcome is not Ok

    bool ok() const { return outcome == HttpOutcome::Ok; }
    bool is_http_error() const { return outcome == HttpOutcome::HttpError; }
    // No usable reply: network failure or time-out.
    bool is_network_error() const { return outcome == HttpOutcome::NetworkError || outcome == HttpOutcome::TimedOut; }
    bool failed() const { return outcome != HttpOutcome::Ok; }

    // The value of the last header with this name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
    std::span<uint8_t const> bytes() const { return {reinterpret_cast<uint8_t const*>(body.data()), body.size()}; }
};

} // namespace engine
