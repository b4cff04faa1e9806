// The history download reply: the decoded text (or, with the first byte odd, its Base64 form as
// the server sends it) read into a picture history. A history that reads must write a record
// text that reads back to the same text, and unquoting never lengthens a text.

#include "app/CFunc.h"
#include "data/DB.h"
#include "data/RecordJson.h"
#include "data/tbl_history.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<char const*>(data + 1), size - 1);
    if (data[0] % 2 == 1)
        text = CFunc::DecodeBase64(text);
    if (DB::UnquoteHistory(text).size() > text.size())
        std::abort();
    auto his = DB::ReadHistoryReply(text);
    if (his.is_error())
        return 0;
    std::string written = (*his)->ToString();
    tbl_history again;
    if (ReadRecord(again, written, "tbl_history").is_error() || again.ToString() != written)
        std::abort();
    return 0;
}
