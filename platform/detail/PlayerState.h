#pragma once
// The player records as the platform layer reads them: the user record and the device-side
// user state, either of which may not exist yet (texts then read as absent).

#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/UserData.h"

#include <optional>
#include <string>

namespace platform_detail {

inline tbl_user* user() { return DB::inst ? DB::inst->user.get() : nullptr; }
inline UserData* state() { return UserData::inst.get(); }
inline XMLRoot* loader() { return XMLRoot::inst.get(); }

inline int nVLOpen()
{
    XMLRoot* x = loader();
    return x && x->config ? x->config->nVLOpen : 0;
}

inline std::optional<std::string> date_text(DateTime const& d) { return d.ToString(); }

} // namespace platform_detail
