#pragma once
// The tick-anchored server clock: the server time of the last configuration reply, advanced by
// the device's millisecond tick counter, which the user cannot set.

#include "app/DateTime.h"

#include "engine/core/Component.h"

#include <cstdint>

class FunManager : public engine::Component {
public:
    static inline engine::Handle<FunManager> Instance;

    bool servertimegeted = false;
    DateTime _serverBeginDatetime;
    int32_t _serverBeginTickCount = 0;
    int _timeType = 0;

    void SetServerTime(int type, DateTime time);
    DateTime GetServerDateTime() const;

protected:
    void awake() override { Instance = this; }
};
