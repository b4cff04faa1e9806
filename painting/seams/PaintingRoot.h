#pragma once
// What the painting engine asks of the root object: how long the app last stayed paused (the
// picture's load time leaves it out), cleared when a mission ends.

class PaintingRoot {
public:
    static constexpr char const* seam_name = "PaintingRoot";
    virtual ~PaintingRoot() = default;

    virtual float PauseLongTime() const = 0;
    virtual void ClearPauseLongTime() = 0;
};
