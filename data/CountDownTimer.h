#pragma once
// CountDownTimer: shows the time left until the next midnight of the server date, as
// "HH:mm:ss", every frame while its object is active.

#include "app/DateTime.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <string>

class CountDownTimer : public engine::Component {
public:
    engine::Handle<engine::ui::Text> timeText;

    // The countdown shown at server time `now`: the hours within the day, so at midnight itself
    // (24 hours left) it reads "00:00:00".
    static std::string TimeLeftText(DateTime now);

protected:
    void update() override;

private:
    DateTime nextDay;
};
