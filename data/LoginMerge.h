#pragma once
// The data side of a login: the Android side's WeChat answer, the decoded data of the game
// server's login reply, and what an accepted login does to the records: the login profile is
// stored, the server's user record replaces the local one when it belongs to another install,
// and the two sides' picture progress is compared into the upload and download lists of the
// login sync (UserData.Local2Www and Www2Local). Main thread only.

#include "data/authdb.h"
#include "data/tbl_user.h"
#include "engine/core/Result.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The WeChat answer: msg "1" is a success and data then holds the one-time login code.
struct wxActivityResult {
    std::string msg;
    std::string data;

    static engine::Result<wxActivityResult> Read(std::string_view text);
};

// The decoded data of a login reply.
struct DBData {
    std::string cid;
    std::string uid;
    authdb opendb;
    // The server's user record; null when the reply carries none.
    std::shared_ptr<tbl_user> user;
    // Picture id to progress in hundredths, in the reply's order.
    std::vector<std::pair<int, int>> history;

    // Fails on a text that is not a JSON object or whose members do not fit, and on a reply
    // that names another account without a usable user record for it.
    static engine::Result<DBData> Read(std::string_view text, std::string const& localUid);
};

namespace LoginMerge {

// Appends to `up` each local picture whose progress the server lacks or holds differently, and
// to `down` each server picture the device lacks; ids already listed are not added again.
void BuildLists(std::map<int, float> const& local, std::vector<std::pair<int, int>> const& server, std::vector<int>& up,
                std::vector<int>& down);

// Applies an accepted login to DB::inst and UserData::inst: the profile (with `loginType`), the
// server's user record when its uid differs from the local one (the local record's pending
// upload is dropped), and the merge lists. The user state is marked for saving.
void Apply(DBData const& data, std::string const& loginType);

} // namespace LoginMerge
