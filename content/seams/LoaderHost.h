#pragma once
// What the start-up loader asks of the root object at the end of its phases: the base files are
// read (the interfaces can be built), the configuration is in hand (the player object can be
// made), the catalogue is built (the main screen can show).

class LoaderHost {
public:
    static constexpr char const* seam_name = "LoaderHost";
    virtual ~LoaderHost() = default;

    virtual void InitUIRes() = 0;
    virtual void initPlayerData() = 0;
    virtual void xmlFinish() = 0;
};
