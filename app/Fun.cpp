/*
 * Holds stateless helpers for clocks, formatting, file names and logging. The two clocks use
 * separate anchors: GetServerDate adds elapsed game time to ServerTimeAnchor, while Now asks
 * FunManager and falls back to the device date when there is no instance.
 */
#include "app/Fun.h"

#include "app/CFunc.h"
#include "app/FunManager.h"
#include "app/ServerTimeAnchor.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cstdio>

int Fun::MenuHeight = 192;
std::vector<std::string> Fun::szBadChar;

DateTime Fun::GetServerDate()
{
    return ServerTimeAnchor::serverTime.AddSeconds(double(engine::Time::time()) - double(ServerTimeAnchor::startTime));
}

DateTime Fun::Now()
{
    if (FunManager* clock = FunManager::Instance.get())
        return clock->GetServerDateTime();
    return DateTime::Now();
}

int64_t Fun::TimeCycle(DateTime dt, int size)
{
    if (size == 0)
        return 0;
    // Whole periods since tick zero, both divisions rounding down: 200000 seconds with size 86400
    // gives 2.
    return dt.Ticks() / TimeSpan::TicksPerSecond / size;
}

std::string Fun::showHMS(int sec)
{
    char buf[48];
    // Hours are not wrapped into days: 3725 gives 01:02:05 and 90000 gives 25:00:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", sec / 3600, (sec % 3600) / 60, sec % 60);
    return buf;
}

std::string Fun::GetPicType(std::vector<uint8_t> const& bs)
{
    if (bs.size() < 2) {
        LogError("");
        return "";
    }
    // The first two bytes are joined as decimal text, so 71 and 73, the ASCII codes of G and I,
    // form 7173.
    return std::to_string(bs[0]) + std::to_string(bs[1]) == "7173" ? "GIF" : "";
}

std::string Fun::GetFileName(std::string const& path)
{
    size_t slash = path.rfind('/');
    size_t i = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so a.b/pic gives pic, while a/pic.tar.gz
    // loses only .gz.
    if (dot == std::string::npos || dot < i)
        return path.substr(i);
    return path.substr(i, dot - i);
}

std::string Fun::Md5Sum(std::string const& input) { return CFunc::Md5Sum(input); }

void Fun::Log(std::string const&, engine::GameObject*) {}

void Fun::LogError(std::string const& msg, engine::GameObject*) { engine::Log::error(msg); }
