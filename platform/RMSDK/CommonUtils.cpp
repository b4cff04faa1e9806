/*
 * Passes device and package requests to static methods of an Android utilities class, handing over
 * the context or the activity as the first argument where the method takes one.
 */
#include "platform/RMSDK/CommonUtils.h"

#include "platform/RMSDK/AndroidManager.h"

namespace RMSDK {

engine::android::AndroidClass const& CommonUtils::commonUtils()
{
    // Built on first use and kept for the life of the program, without the renewal by generation
    // that AndroidHandleCache does.
    static engine::android::AndroidClass s_class(kAndroidClass);
    return s_class;
}

void CommonUtils::Vibrator(int64_t millisecond)
{
    if (!commonUtils().available())
        return;
    commonUtils().call_static("vibrator", AndroidManager::GetContext(), millisecond);
}

std::string CommonUtils::GetChannelName(std::string const& channelKey)
{
    return commonUtils().call_static<std::string>("getChannelName", AndroidManager::currentlyActivity(), channelKey);
}

std::string CommonUtils::GetVerName()
{
    if (!commonUtils().available())
        return "";
    return commonUtils().call_static<std::string>("getVerName", AndroidManager::GetContext());
}

int CommonUtils::GetVerCode()
{
    if (!commonUtils().available())
        return 0;
    return commonUtils().call_static<int32_t>("getVersionCode", AndroidManager::GetContext());
}

void CommonUtils::DownLoadAndroidApk(std::string const& downloadUrl)
{
    if (!commonUtils().available())
        return;
    // The activity goes with the registration, which is sent first; the download call that follows
    // carries just the address.
    commonUtils().call_static("registerDownloadApk", AndroidManager::currentlyActivity());
    commonUtils().call_static("downloadApk", downloadUrl);
}

} // namespace RMSDK
