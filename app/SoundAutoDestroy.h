#pragma once
// SoundAutoDestroy: watches a one-shot sound copy and, once its source stops playing or after
// `maxDelayTime` seconds at most, returns it to its template's pool (or destroys it). Checks run
// every `autoDestructCheckInterval` seconds, not every frame.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SoundAutoDestroy : public engine::Component {
public:
    int ResGID = 0;
    bool PutInPools = true;
    float deleteTime = 0;
    float maxDelayTime = 8;
    bool poolIsOpen = false;
    float autoDestructCheckInterval = 0.1f;
    engine::Handle<engine::AudioSource> sound;
    bool started = false;

protected:
    void start() override;
    void on_enable() override;

private:
    engine::Step Check();
    void Finish();
};
