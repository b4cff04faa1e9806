/*
 * Turns the server clock into a countdown to midnight and writes it to the label on each update.
 */
#include "data/CountDownTimer.h"

#include "app/Fun.h"

std::string CountDownTimer::TimeLeftText(DateTime now)
{
    // At 23:59:50 this leaves 10 seconds.
    TimeSpan left = now.Date().AddHours(24) - now;
    return Fun::showHMS(int(left.ticks / TimeSpan::TicksPerSecond % 86400));
}

void CountDownTimer::update()
{
    DateTime now = Fun::GetServerDate();
    nextDay = now.Date().AddHours(24);
    if (auto* text = timeText.get())
        text->set_text(TimeLeftText(now));
}
