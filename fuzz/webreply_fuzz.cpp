// The game server's reply envelope. A reply that reads, written again with the members read,
// must read to the same members.

#include "data/CWebRequest.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    auto ret = CWebRequest::ReadWebRet(std::string_view(reinterpret_cast<char const*>(data), size));
    if (!ret)
        return 0;
    nlohmann::ordered_json again{{"state", ret->state}, {"cid", ret->cid}, {"msg", ret->msg}, {"data", ret->data}};
    auto back = CWebRequest::ReadWebRet(again.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (!back || back->state != ret->state || back->cid != ret->cid || back->msg != ret->msg)
        std::abort();
    return 0;
}
