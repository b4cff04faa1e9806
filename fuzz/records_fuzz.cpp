// The record files: the user record, the device-side user state, a picture history and the
// history list. The first byte picks the record (its value modulo 4) and the form: below 4 the
// plain JSON text, from 4 on a record file as found on the device, read through the store's
// file reader (text decoding and unscrambling). A record that reads writes a text that reads
// back to the same text; scrambling a text and unscrambling it gives it back.

#include "data/CChangeStr.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "data/tbl_db.h"
#include "data/tbl_history.h"
#include "data/tbl_hlist.h"
#include "data/tbl_user.h"
#include "fuzz/FuzzWorld.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

template<typename R>
void round_trip(std::string const& text, char const* what)
{
    R record;
    if (ReadRecord(record, text, what).is_error())
        return;
    std::string written = record.ToString();
    R again;
    if (ReadRecord(again, written, what).is_error() || again.ToString() != written)
        std::abort();
    if (CChangeStr::jje(CChangeStr::jja(written, CChangeStr::kRecordKey), CChangeStr::kRecordKey) != written)
        std::abort();
}

void round_trip_list(std::string const& text)
{
    tbl_hlist list;
    if (list.Read(text).is_error())
        return;
    std::string written = list.ToString();
    tbl_hlist again;
    if (again.Read(written).is_error() || again.ToString() != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::records();
    static char const* const kTypes[] = {"user", "userdata", "history_4290", "hlist"};
    int kind = data[0] % 4;
    std::string text(reinterpret_cast<char const*>(data + 1), size - 1);
    if (data[0] % 8 >= 4) {
        auto path = fuzz::data_dir() / tbl_db::dbSaveForder / tbl_db::FileName(kTypes[kind]);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
        text = tbl_db::read(kTypes[kind]);
    }
    switch (kind) {
    case 0:
        round_trip<tbl_user>(text, "tbl_user");
        break;
    case 1:
        round_trip<UserData>(text, "UserData");
        break;
    case 2:
        round_trip<tbl_history>(text, "tbl_history");
        break;
    default:
        round_trip_list(text);
        break;
    }
    fuzz::end_input();
    return 0;
}
