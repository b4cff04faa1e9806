#pragma once
// GroupInfo: one colour of the picture being painted. Groups are numbered 0, 1, 2, ... in the
// order their colour first appears among the blocks; the number shown is groupId + 1.

#include "engine/core/Math.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

class GroupInfo {
public:
    int groupId = -1;
    std::string colorKey;
    engine::Color color;
    int num = 0;
    int drawnum = 0;

    // RRGGBBAA in upper-case hexadecimal of the 8-bit channels (clamped, rounded to nearest).
    static std::string ColorKey(engine::Color c)
    {
        auto q = [](float v) {
            float clamped = v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; // NaN clamps to 0
            return unsigned(std::lround(clamped * 255.0f));
        };
        char text[9];
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X", q(c.r), q(c.g), q(c.b), q(c.a));
        return text;
    }
};

class GroupInfoSort {
public:
    static int Compare(GroupInfo const& x, GroupInfo const& y)
    {
        return x.groupId < y.groupId ? -1 : (x.groupId > y.groupId ? 1 : 0);
    }
    bool operator()(std::shared_ptr<GroupInfo> const& x, std::shared_ptr<GroupInfo> const& y) const
    {
        return Compare(*x, *y) < 0;
    }
};
