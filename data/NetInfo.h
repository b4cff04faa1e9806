#pragma once
// NetInfo: the impression batcher on the "player" object. The picture cells report pictures
// they have shown; the batcher reports them to the analytics client in one "show" event per list
// (test pictures apart) once `svgshow` seconds have passed without a new impression.

#include "engine/core/Component.h"

#include <vector>

class NetInfo : public engine::Component {
public:
    std::vector<int> _mainVisitList;
    std::vector<int> _mainVisitTestList;
    float checkInTime = 0; // app time of the earliest next report

    void PutVisit(int id);
    void CheckInVisit();

protected:
    void update() override { CheckInVisit(); }

private:
    void Report(std::vector<int>& list, int istest);
};
