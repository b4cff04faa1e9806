#pragma once
// What the analytics layer asks of the root object: bring its online time up to now before the
// user snapshot reads it.

class PlatformRoot {
public:
    static constexpr char const* seam_name = "PlatformRoot";
    virtual ~PlatformRoot() = default;

    virtual void setOnlineTime(bool must) = 0;
};
