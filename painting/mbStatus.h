#pragma once
// The progress values of a picture, the one set every part of the app uses. Between 0 and 100:
// painted blocks x 100 / all blocks; finished at 100 or more.

class mbStatus {
public:
    static constexpr float xmlNotFind = -4;   // no catalogue entry
    static constexpr float userNotEnter = -3; // not in the progress index
    static constexpr float xmlLocked = -2;    // needs unlocking, not in the progress index
    static constexpr float userDel = -1;      // the painting was erased
    static constexpr float isUnLock = 0;      // in the progress index, nothing painted
    static constexpr float isOver = 100;      // finished
};
