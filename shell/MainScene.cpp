#include "shell/MainScene.h"

#include "content/AtlasLoader.h"
#include "painting/CSaveImage.h"
#include "platform/SceneLoader.h"
#include "rewards/WelfareHooks.h"
#include "shell/FPS.h"
#include "shell/Seams.h"
#include "shell/gameRoot.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

// The painting background, as the painting view shows it.
constexpr engine::Color kBackground{242 / 255.0f, 242 / 255.0f, 242 / 255.0f, 1};

engine::Camera* make_camera(char const* name, float depth)
{
    auto* object = engine::GameObject::create(name);
    auto* camera = object->add_component<engine::Camera>();
    camera->set_background_color(kBackground);
    camera->set_depth(depth);
    return camera;
}

} // namespace

engine::GameObject* BuildMainScene()
{
    InstallSeams();
    auto* main_camera = make_camera("Main Camera", 0);
    main_camera->game_object()->set_tag("MainCamera");

    auto* ui_camera = make_camera("UICamera", 1);
    ui_camera->set_orthographic(true);
    ui_camera->set_clear_flags(engine::CameraClearFlags::DepthOnly);
    ui_camera->set_culling_mask(1u << 5); // the UI layer

    // The capture rig: painting renders use its camera on demand; it never draws to the screen
    // by itself.
    auto* save_camera = make_camera("SaveCamera", -1);
    save_camera->set_enabled(false);
    save_camera->set_field_of_view(CSaveImage::cameraFieldOfView);

    auto* root_object = engine::GameObject::create("gameRoot");
    auto* root = root_object->add_component<gameRoot>();
    // The developer overlay stays off until the settings page turns it on.
    root->fps = root_object->add_component<FPS>();
    root->fps->showFps = false;
    // Before the content package is read: it hands the welfare calendar over.
    root_object->add_component<WelfareHooks>();
    root_object->add_component<AtlasLoader>();
    root->uiCamera = ui_camera;
    save_camera->game_object()->add_component<CSaveImage>();
    return root_object;
}

void RegisterMainScene()
{
    SceneLoader::Register(SceneLoader::kMainScene, [] { BuildMainScene(); });
}
