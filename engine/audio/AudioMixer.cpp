/*
 * Builds trees of volume groups and turns them into linear gains. The constructor makes the master
 * as the first group, add_group hangs others below it, and gain() multiplies from a group up to
 * its master and on through that mixer's output. Changes to volumes, outputs and the group list
 * take the audio lock, because the mixing code calls gain() while it holds that lock.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <mutex>

namespace engine {

float decibels_to_gain(float decibels)
{
    // NaN fails the comparison, so it needs its own test; otherwise it would spread through the
    // whole product in gain().
    if (decibels <= -80.0f || std::isnan(decibels))
        return 0.0f;
    // 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::gain() const
{
    // Up the groups and on through each mixer's output; the depth limit ends a routing loop.
    float g = 1.0f;
    AudioMixerGroup const* group = this;
    for (int depth = 0; group && depth < 64; ++depth) {
        g *= decibels_to_gain(group->m_volume_db);
        // Only a group without a parent goes on to its mixer's output; null there ends the walk.
        group = group->m_parent ? group->m_parent : (group->m_mixer ? group->m_mixer->output() : nullptr);
    }
    return g;
}

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name))
{
    auto master = std::make_unique<AudioMixerGroup>();
    master->m_name = "Master";
    master->m_mixer = this;
    m_groups.push_back(std::move(master));
}

AudioMixerGroup* AudioMixer::add_group(std::string const& name, AudioMixerGroup* parent)
{
    // An existing group keeps its place: `parent` is ignored for it.
    if (auto* existing = find_group(name))
        return existing;
    if (!parent || parent->mixer() != this)
        parent = master();
    auto group = std::make_unique<AudioMixerGroup>();
    group->m_name = name;
    group->m_mixer = this;
    group->m_parent = parent;
    std::lock_guard lock(AudioSystem::mutex());
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

AudioMixerGroup* AudioMixer::find_group(std::string const& name) const
{
    for (auto const& g : m_groups) {
        if (g->name() == name)
            return g.get();
    }
    return nullptr;
}

void AudioMixer::set_output(AudioMixerGroup* group)
{
    std::lock_guard lock(AudioSystem::mutex());
    // A group of this same mixer would feed the master back into itself, so it counts as null.
    m_output = group && group->mixer() != this ? group : nullptr;
}

void AudioMixer::expose(std::string const& parameter, AudioMixerGroup* group)
{
    if (!group || group->mixer() != this)
        group = master();
    m_exposed[parameter] = group;
}

bool AudioMixer::set_float(std::string const& parameter, float decibels)
{
    auto it = m_exposed.find(parameter);
    if (it == m_exposed.end())
        return false;
    std::lock_guard lock(AudioSystem::mutex());
    it->second->m_volume_db = decibels;
    return true;
}

bool AudioMixer::get_float(std::string const& parameter, float& decibels) const
{
    auto it = m_exposed.find(parameter);
    if (it == m_exposed.end())
        return false;
    decibels = it->second->m_volume_db;
    return true;
}

std::vector<std::string> AudioMixer::exposed_parameters() const
{
    std::vector<std::string> out;
    for (auto const& [name, group] : m_exposed)
        out.push_back(name);
    return out;
}

} // namespace engine
