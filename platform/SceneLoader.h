#pragma once
// Scenes by name. A scene is a builder that makes its objects; loading one by name runs its
// builder at the start of the next frame, added to the scenes already open (nothing here ever
// unloads a scene). The composition root registers the main scene, "Main", before the launch
// scene asks for it.

#include <functional>
#include <memory>
#include <string>

class SceneLoader {
public:
    static constexpr char const* kMainScene = "Main";

    using Builder = std::function<void()>;

    // The state of one background load.
    struct AsyncOperation {
        std::string sceneName;
        bool isDone = false;
    };

    static void Register(std::string const& name, Builder builder);
    static void Unregister(std::string const& name);
    // Null, with a logged error, when no scene has that name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string const& name);
};
