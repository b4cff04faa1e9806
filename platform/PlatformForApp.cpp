/*
 * Forwards the app's helper calls to the bridge, which is looked up on each call. Without a
 * bridge, actions are dropped and the channel name is empty; vibration goes straight to the SDK
 * helper.
 */
#include "platform/PlatformForApp.h"

#include "platform/CVornel.h"
#include "platform/RMSDK/CommonUtils.h"

void PlatformForApp::doAppSetting()
{
    if (CVornel* bridge = CVornel::inst.get())
        bridge->doAppSetting();
}

void PlatformForApp::StartWeb(std::string const& url, std::string const& name)
{
    if (CVornel* bridge = CVornel::inst.get())
        bridge->StartWeb(url, name);
}

std::string PlatformForApp::GetChannelName()
{
    CVornel* bridge = CVornel::inst.get();
    return bridge ? bridge->GetChannelName() : std::string();
}

void PlatformForApp::Vibrator(int64_t milliseconds) { RMSDK::CommonUtils::Vibrator(milliseconds); }
