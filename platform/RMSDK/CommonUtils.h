#pragma once
// RMSDK::CommonUtils: the static methods of the Android side's utilities class. Without the
// class every operation does nothing and returns "" or 0.

#include "engine/android/Android.h"

#include <cstdint>
#include <string>

namespace RMSDK {

class CommonUtils {
public:
    CommonUtils() = delete;

    static constexpr char const* kAndroidClass = "com.vornel.tools.CommonUtils";

    static engine::android::AndroidClass const& commonUtils();

    static void Vibrator(int64_t millisecond);
    static std::string GetChannelName(std::string const& channelKey);
    static std::string GetVerName();
    static int GetVerCode();
    static void DownLoadAndroidApk(std::string const& downloadUrl);
    static std::string GetLacation() { return "CN"; }
};

} // namespace RMSDK
