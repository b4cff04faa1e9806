/*
 * Fetches the current activity through a per-side cache and asks it for the application context,
 * which is requested anew on each call.
 */
#include "platform/RMSDK/AndroidManager.h"

namespace RMSDK {

engine::android::AndroidObject const& AndroidManager::currentlyActivity()
{
    static AndroidHandleCache s_activity;
    return s_activity.get([] { return engine::android::AndroidObject(engine::android::Android::current_activity()); });
}

engine::android::AndroidObject AndroidManager::GetContext()
{
    return currentlyActivity().call<engine::android::AndroidRef>("getApplicationContext");
}

} // namespace RMSDK
