#pragma once
// Static helpers shared by every screen: the server date, period indexes, time and file-name
// formatting, image-type sniffing and the two logging entry points.

#include "app/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class Fun {
public:
    static int MenuHeight;
    static std::vector<std::string> szBadChar;

    // The anchored server time plus the game time since the last configuration reply.
    static DateTime GetServerDate();
    // The tick-anchored server clock.
    static DateTime Now();

    static int64_t TimeCycle(DateTime dt, int size);
    static std::string showHMS(int sec);
    static std::string GetPicType(std::vector<uint8_t> const& bs);
    static std::string GetFileName(std::string const& path);
    // MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string const& input);

    static void Log(std::string const& msg, engine::GameObject* context = nullptr);
    static void LogError(std::string const& msg, engine::GameObject* context = nullptr);
};

namespace Item {
inline constexpr char const* DENGPAO = "tstimes";
inline constexpr char const* MOFABI = "magicnum";
inline constexpr char const* MOBAN = "svg";
inline constexpr char const* ADFREE = "adfree";
} // namespace Item

namespace PingTai {
inline constexpr char const* weixin = "weixin";
inline constexpr char const* qq = "qq";
inline constexpr char const* Apple = "Apple";
inline constexpr char const* Google = "Google";
inline constexpr char const* Facebook = "Facebook";
} // namespace PingTai

// The arguments of opening a picture, held while a transition animation plays.
struct BeginParameter {
    int lv = 0;
    std::string srea;
    bool issave = false;
    std::string mbkind;
};
