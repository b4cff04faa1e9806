#pragma once
// RMSDK::AndroidManager: the engine's current Android activity and its application context.

#include "engine/android/Android.h"

namespace RMSDK {

// The kind of file saved to the gallery, as the Android side numbers it.
enum class MediaType { Picture = 0, Video = 1 };

class AndroidManager {
public:
    AndroidManager() = delete;

    // Taken when first used (and again when another Android side is installed); the null
    // object without an Android side.
    static engine::android::AndroidObject const& currentlyActivity();
    // "getApplicationContext" on the activity.
    static engine::android::AndroidObject GetContext();
};

// A handle of the Android side that is taken once per installed side.
class AndroidHandleCache {
public:
    template<typename Take>
    engine::android::AndroidObject const& get(Take take)
    {
        uint64_t generation = engine::android::Android::generation();
        if (!m_taken || generation != m_generation) {
            m_object = take();
            m_generation = generation;
            m_taken = true;
        }
        return m_object;
    }

private:
    uint64_t m_generation = 0;
    engine::android::AndroidObject m_object;
    bool m_taken = false;
};

} // namespace RMSDK
