#pragma once
// One finished download of the file downloader or the texture loader: the URL, the HTTP
// response and, by the file's kind, its decoded texture or opened bundle. A request whose body
// could not be decoded into its kind counts as failed.

#include "content/ResourceBundle.h"
#include "engine/net/HttpRequest.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {
class Texture;
}

class WWWRequest {
public:
    enum class Kind { Text, Texture, Bundle };

    std::string url;
    Kind kind = Kind::Text;
    engine::HttpResponse response;
    std::shared_ptr<engine::Texture> texture;    // Texture kind, when it decoded
    std::shared_ptr<ResourceBundle> assetBundle; // Bundle kind, when it opened
    std::string decodeError;                     // why a body that arrived could not be used

    bool isDone() const { return response.outcome != engine::HttpOutcome::Pending; }
    bool isNetworkError() const
    {
        return response.is_network_error() || response.outcome == engine::HttpOutcome::Cancelled;
    }
    bool isHttpError() const { return response.is_http_error(); }
    // A transfer error, or a body that is not of the request's kind.
    bool failed() const { return response.failed() || !decodeError.empty(); }
    std::string error() const { return response.failed() ? response.error : decodeError; }

    std::string const& text() const { return response.body; }
    std::span<uint8_t const> bytes() const { return response.bytes(); }

    // Frees the body and what was decoded from it.
    void Dispose();

    // Fills texture or assetBundle from the body; sets decodeError when that fails.
    void Decode();
};
