#pragma once
// Audio mixers: each has a master group and further groups under it; a group's volume is in
// decibels and multiplies down the tree, and a mixer's master may feed a group of another mixer
// (a sound mixer into the main mixer). A parameter name can be exposed to drive a group's volume,
// which is how the app switches its volume channels ("mainVol", "soundMasterVol", ...).
// Mixers are made by the audio system and live for the whole run, like the assets they stand
// for, so groups can be referred to by plain pointers. Built and changed on the main thread; the
// audio thread reads the gains under the audio lock.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// Decibels to a linear factor; -80 dB and below is silence.
float decibels_to_gain(float decibels);

class AudioMixerGroup {
public:
    std::string const& name() const { return m_name; }
    AudioMixer* mixer() const { return m_mixer; }
    float volume() const { return m_volume_db; }
    // The linear gain of this group and everything above it. Call under the audio lock.
    float gain() const;

private:
    friend class AudioMixer;
    std::string m_name;
    AudioMixer* m_mixer = nullptr;
    AudioMixerGroup* m_parent = nullptr; // null for a master
    float m_volume_db = 0;
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    AudioMixer(AudioMixer const&) = delete;
    AudioMixer& operator=(AudioMixer const&) = delete;

    std::string const& name() const { return m_name; }
    AudioMixerGroup* master() const { return m_groups.front().get(); }
    // A group under `parent` (the master when null); the group of that name when it exists.
    AudioMixerGroup* add_group(std::string const& name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* find_group(std::string const& name) const;

    // Where the master's output goes: a group of another mixer, or the device when null.
    void set_output(AudioMixerGroup* group);
    AudioMixerGroup* output() const { return m_output; }

    // Exposes `parameter` as the volume of `group` (the master when null).
    void expose(std::string const& parameter, AudioMixerGroup* group = nullptr);
    // Sets an exposed parameter in decibels; false when the mixer does not expose it.
    bool set_float(std::string const& parameter, float decibels);
    bool get_float(std::string const& parameter, float& decibels) const;
    std::vector<std::string> exposed_parameters() const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
    std::map<std::string, AudioMixerGroup*> m_exposed;
    AudioMixerGroup* m_output = nullptr;
};

} // namespace engine
