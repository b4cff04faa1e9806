#include "data/CountDownTimer.h"

#include "app/Fun.h"

#include <cstdio>

std::string CountDownTimer::TimeLeftText(DateTime now)
{
    TimeSpan left = now.Date().AddHours(24) - now;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return buf;
}

void CountDownTimer::update()
{
    DateTime now = Fun::GetServerDate();
    nextDay = now.Date().AddHours(24);
    if (auto* text = timeText.get())
        text->set_text(TimeLeftText(now));
}
