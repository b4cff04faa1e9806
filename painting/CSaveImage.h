#pragma once
// CSaveImage: the off-screen captures of the open picture. Its object is the capture rig: it
// carries the root's capture camera and hangs under the picture's root while a picture is open,
// so pans and zooms of the picture never change what it sees. Two targets per picture: a large
// one for the finished or high-resolution render and a small one for the progress image that the
// picture cells show. Renders happen only on demand; read-backs only when a file is written or
// the completion and info screens need the large image. The large target (tens of megabytes at
// four samples) exists only while it is used: made for a capture and let go after it, or kept
// while the completion or info screen shows it live.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class CSaveImage : public engine::Component {
public:
    static inline engine::Handle<CSaveImage> inst;

    static constexpr int bigSize = 2048;
    static constexpr int normalSize = 470;
    static constexpr float cameraDis = -4.33f;
    // The capture camera's vertical field of view: at cameraDis it sees the 5-unit picture box.
    static constexpr float cameraFieldOfView = 60.0f;

    std::shared_ptr<engine::RenderTarget> targetRenderTexture;
    std::shared_ptr<engine::RenderTarget> targetRenderTextureSmall;
    std::shared_ptr<engine::Texture> txture;
    std::shared_ptr<engine::Texture> txtureSmall;
    engine::Handle<engine::Camera> svgCamera;
    engine::Handle<engine::Camera> mainCamera;
    struct Size {
        int x = 0;
        int y = 0;
        bool operator==(Size const&) const = default;
    };
    Size normalV2;
    // The large target's size and samples for the open picture, whether it is made or not.
    Size bigV2;
    int bigSamples = 1;

    // The large and small target sizes for a mission's scaleSize.
    static Size BigSizeFor(engine::Vec2 scaleSize);
    static Size SmallSizeFor(engine::Vec2 scaleSize);

    void InitImage(engine::GameObject* parent, bool justshow, engine::Vec2 whsize, engine::Vec2 svgsize);
    void SVGFinish();
    void CloseFinish();
    void CopyToMemory(bool bfinish);
    void RenderOnce(std::shared_ptr<engine::RenderTarget> const& target);
    // The large target, made when missing.
    std::shared_ptr<engine::RenderTarget> const& BigTarget();
    std::shared_ptr<engine::Texture> saveToTexture(engine::RenderTarget const& target) const;
    void saveProgImage(std::string const& filename);
    // False when nothing was written (no full-size render yet, or the write failed).
    bool saveRZKPhoto(std::string const& filename);
    void QuitImage();
    void ClearTexture();

    // The gallery save of the completion screen (kind 3) and the info screen (kind 4): the
    // high-resolution render written to path and handed to the Android side. False while the
    // storage permission is being asked for; the grant runs that kind's save again. A render
    // that could not be written is not handed over.
    bool SaveToGallery(int kind, int mbid, std::string const& path);

protected:
    void awake() override;
    void on_destroy() override;
};
