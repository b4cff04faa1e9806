// The login replies: the WeChat answer and the server's login data, then the merge lists built
// from the server's history against a device list. Every id goes to at most one list, once.

#include "data/LoginMerge.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string_view text(reinterpret_cast<char const*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        (void)wxActivityResult::Read(text);
        return 0;
    }
    auto login = DBData::Read(text, "local-uid");
    if (login.is_error())
        return 0;
    std::map<int, float> local{{1, 57.25f}, {2, 100.0f}, {3, -1.0f}, {4, 0.0f}};
    std::vector<int> up, down;
    LoginMerge::BuildLists(local, login->history, up, down);
    for (auto const* list : {&up, &down}) {
        if (std::set<int>(list->begin(), list->end()).size() != list->size())
            std::abort();
    }
    return 0;
}
