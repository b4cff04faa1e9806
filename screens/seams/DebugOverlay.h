#pragma once
// The developer overlay (the frame-rate meter and its buttons) that the settings page turns on
// and off.

class DebugOverlay {
public:
    static constexpr char const* seam_name = "DebugOverlay";
    virtual ~DebugOverlay() = default;

    virtual bool shown() const = 0;
    virtual void set_shown(bool shown) = 0;
};
