/*
 * Keeps a table of scene builders by name and queues the chosen one on the engine.
 */
#include "platform/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <map>

namespace {

// A function-local static, so registering from another file's static initialiser finds the table
// built.
std::map<std::string, SceneLoader::Builder>& scenes()
{
    static std::map<std::string, SceneLoader::Builder> s_scenes;
    return s_scenes;
}

} // namespace

void SceneLoader::Register(std::string const& name, Builder builder) { scenes()[name] = std::move(builder); }

void SceneLoader::Unregister(std::string const& name) { scenes().erase(name); }

std::shared_ptr<SceneLoader::AsyncOperation> SceneLoader::LoadSceneAsync(std::string const& name)
{
    auto it = scenes().find(name);
    if (it == scenes().end()) {
        engine::Log::error("SceneLoader: no scene named " + name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = name;
    std::weak_ptr<AsyncOperation> weak = operation;
    Builder builder = it->second;
    // The builder is copied, so a later Unregister does not stop a queued load, and the operation
    // is held weakly: the scene is built even if the caller has dropped it.
    engine::Engine::instance().post([weak, builder] {
        if (builder)
            builder();
        if (auto op = weak.lock())
            op->isDone = true;
    });
    return operation;
}
