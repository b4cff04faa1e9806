// What other apps hand the app: a deep link (the first byte even) or a message of the web pages'
// script bridge (odd). A link's bonus values never hold the separators they were cut at.

#include "platform/CVornel.h"
#include "screens/UIMain.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<char const*>(data + 1), size - 1);
    if (data[0] % 2 == 1) {
        if (auto message = CVornel::ReadBridgeMessage(text))
            (void)CVornel::TokenText(message->data);
        return 0;
    }
    std::string type, id;
    if (!UIMain::ReadDeepLink(text, type, id))
        return 0;
    if (type.find_first_of("&=") != std::string::npos || id.find_first_of("&=") != std::string::npos)
        std::abort();
    (void)UIMain::PicLinkKey(id);
    return 0;
}
