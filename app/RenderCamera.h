#pragma once
// RenderCamera: the scene's off-screen camera, reachable as RenderCamera::Instance; it notes its
// camera and that camera's render target when it starts.

#include "app/ZuSingleMono.h"

#include <memory>

namespace engine {
class Camera;
class RenderTarget;
} // namespace engine

class RenderCamera : public ZuSingleMono<RenderCamera> {
public:
    engine::Handle<engine::Camera> camera;
    std::shared_ptr<engine::RenderTarget> renderTexture;

protected:
    void start() override;
};
