#pragma once
// engine/anim: animation for the interface and the scene.
//
// Skeletons. SkeletonReader reads our JSON format (engine/anim/README.md) into a shared,
// read-only SkeletonData. A Skeleton is one posed instance of it; an AnimationState plays its
// animations on tracks (queues, delays, loops, mixes, events). In a scene object:
//   auto* player = object->add_component<SkeletonAnimation>();
//   player->set_skeleton_data(data, atlas);              // region attachments name atlas sprites
//   object->add_component<SkeletonGraphic>();            // on a canvas (or SkeletonRenderer)
//   player->state()->set_animation(0, "in", false);
//   player->state()->add_animation(0, "play", true);
//   player->state()->listener = [](TrackEntry& e, TrackEventType type, Event const*) { ... };
//
// Particles. A ParticleSystem emits and moves particles as its ParticleSettings say; a
// ParticleGraphic (canvas) or ParticleRenderer (scene) on the same object draws them. The live
// particles can be read and rewritten (get_particles, set_particles), which is how a component
// pulls them towards a target; SimulationSpace::Custom keeps them in that target's space.
//
// Cost: players bump revision() only on frames where something moved, and drawers rebuild only
// then; a skeleton with nothing playing, or holding the end of a finished animation, and a
// particle system that is not alive do no work per frame.
//
// Files. SpriteSheet reads the atlas that skeletons and effects name their sprites in (a PNG
// with a JSON list of rectangles); EffectReader reads an emitter's settings from JSON.
//
// Animator is the unrelated small state machine of named states driven by parameters.

#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/EffectReader.h"
#include "engine/anim/ParticleGraphic.h"
#include "engine/anim/ParticleRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/SpriteSheet.h"
