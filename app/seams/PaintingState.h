#pragma once
// What the app's widgets ask of the painting engine (CGameMain.inst, painting/): whether a
// picture is open, and its block-choice tip timer. Without an engine no picture is open and
// there is no timer.

class PaintingState {
public:
    static constexpr char const* seam_name = "PaintingState";
    virtual ~PaintingState() = default;

    // CGameMain.inst exists and isPlaying.
    virtual bool isPlaying() = 0;
    // &CGameMain.inst.nBlockChsTime, or null: a drag of the palette arms it.
    virtual float* nBlockChsTime() = 0;
};
