/*
 * SetServerTime stores a server time together with the tick count at that moment, and
 * GetServerDateTime adds the milliseconds counted since. Until a time has been set, the device
 * date is returned.
 */
#include "app/FunManager.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"

#include <string>

void FunManager::SetServerTime(int type, DateTime time)
{
    _timeType = type;
    servertimegeted = true;
    _serverBeginDatetime = time;
    _serverBeginTickCount = engine::DeviceClock::tick_count();
}

DateTime FunManager::GetServerDateTime() const
{
    if (!servertimegeted)
        return DateTime::Now();
    int32_t now = engine::DeviceClock::tick_count();
    // 32-bit signed difference: one wrap of the counter is handled.
    int32_t d = int32_t(uint32_t(now) - uint32_t(_serverBeginTickCount));
    // A gap of 2^31 ms or more, about 24.8 days, turns negative and falls through to the device
    // date.
    if (d >= 0)
        return _serverBeginDatetime.AddMilliseconds(d);
    engine::Log::error("时间出现错误:" + std::to_string(now) + "," + std::to_string(_serverBeginTickCount));
    return DateTime::Now();
}
