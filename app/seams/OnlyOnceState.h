#pragma once
// What the one-shot flags ask of the device-side user state (UserData.inst, data/): the state
// that keeps their list. It is asked at every use, so a state created or replaced later is
// found; before one exists every flag reads clear and setting one does nothing.

class OnlyOnceStorage;

class OnlyOnceState {
public:
    static constexpr char const* seam_name = "OnlyOnceState";
    virtual ~OnlyOnceState() = default;

    // UserData.inst, or null.
    virtual OnlyOnceStorage* storage() = 0;
};
