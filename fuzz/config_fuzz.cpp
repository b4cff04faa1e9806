// The remote configuration document. One that reads must write a text that reads back to
// the same text.

#include "content/configJson.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view text(reinterpret_cast<char const*>(data), size);
    auto config = configJson::FromText(text);
    if (config.is_error())
        return 0;
    std::string written = (*config)->ToString();
    auto again = configJson::FromText(written);
    if (again.is_error() || (*again)->ToString() != written)
        std::abort();
    return 0;
}
