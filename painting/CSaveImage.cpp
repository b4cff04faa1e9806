/*
 * Renders the built picture through a capture camera of its own into a small and a large target,
 * copies the pixels into textures and writes them out as PNG files. InitImage has to come first,
 * as it attaches the rig to the picture, finds the cameras and fixes the sizes. CopyToMemory then
 * renders: it fills the full-size texture that saveRZKPhoto and SaveToGallery need, and the small
 * target that saveProgImage reads. SVGFinish and CloseFinish switch between showing the capture
 * and painting, and QuitImage takes the rig off before the picture goes.
 */
#include "painting/CSaveImage.h"

#include "app/CFunc.h"
#include "painting/PaintLayers.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Quality.h"

namespace {

// A picture's capture background: the white of its back quad.
constexpr engine::Color kCaptureBackground{1, 1, 1, 1};

// (x2, y2): the large target's share of bigSize on each side.
engine::Vec2 big_share(engine::Vec2 whsize)
{
    // A wide size is scaled so that its width is 1: (2, 1) becomes (1, 0.5). Other sizes pass
    // unchanged, so (0.75, 1) stays as it is.
    if (whsize.x > whsize.y)
        return {1, whsize.y / whsize.x};
    return whsize;
}

} // namespace

CSaveImage::Size CSaveImage::BigSizeFor(engine::Vec2 scaleSize)
{
    engine::Vec2 share = big_share(scaleSize);
    return {int(float(bigSize) * share.x), int(float(bigSize) * share.y)};
}

// Uses scaleSize as given, without big_share: for (2, 1) the small target is twice normalSize
// wide, while the large one is bigSize wide.
CSaveImage::Size CSaveImage::SmallSizeFor(engine::Vec2 scaleSize)
{
    return {int(float(normalSize) * scaleSize.x), int(float(normalSize) * scaleSize.y)};
}

void CSaveImage::awake() { inst = this; }

void CSaveImage::on_destroy()
{
    // Clears inst only if it still points here, so a newer instance that has registered itself is
    // kept.
    if (inst.get() == this)
        inst.reset();
}

void CSaveImage::InitImage(engine::GameObject* parent, bool justshow, engine::Vec2 whsize, engine::Vec2 svgsize)
{
    if (!parent)
        return;
    engine::Vec2 share = big_share(whsize);
    // Factor on the camera distance. With a share of (0.75, 1), a wide svgsize gives 1 / 0.75,
    // about 1.33, and a tall or square one gives 1.
    float f = svgsize.x > svgsize.y ? share.y / share.x : share.y;
    engine::Transform& rig = transform();
    // As a child of the picture's root the rig follows its moves and zoom, so the framing holds
    // while the player pans. The local values are all set below, since the old world placement is
    // not kept.
    rig.set_parent(&parent->transform(), false);
    rig.set_local_position({0, 0, cameraDis * f});
    rig.set_local_scale({1, 1, 1});
    rig.set_local_rotation(engine::Quat::identity());

    svgCamera = game_object()->get_component<engine::Camera>();
    // Kept: the completion screen switches the main camera off while the capture is shown.
    mainCamera = engine::Camera::main();
    engine::Camera* camera = svgCamera.get();
    if (!camera) {
        engine::Log::error("CSaveImage: the scene has no capture camera");
        return;
    }
    camera->set_field_of_view(cameraFieldOfView);
    camera->set_background_color(kCaptureBackground);
    camera->set_clear_flags(engine::CameraClearFlags::SolidColor);
    camera->set_culling_mask(PaintLayers::PaintingCameraMask);

    // The info screen's builds are shown, not painted on: one sample is enough.
    int samples = justshow ? 1 : engine::render::samples_for_quality();
    bigV2 = BigSizeFor(whsize);
    bigSamples = samples;
    // BigTarget creates a target only when there is none, so the old one must go or the new
    // picture would be captured at the previous size.
    targetRenderTexture = nullptr;
    camera->set_target_texture(nullptr);
    normalV2 = SmallSizeFor(whsize);
    targetRenderTextureSmall = engine::RenderTarget::create(normalV2.x, normalV2.y, samples);

    if (justshow)
        SVGFinish();
    else
        CloseFinish();
}

// Shows the capture: the main camera loses just the Neon bit of its mask and the capture camera
// draws into the large target. If Neon were layer 3, mask 1111 would become 0111; CloseFinish sets
// the bit again.
void CSaveImage::SVGFinish()
{
    if (engine::Camera* main = mainCamera.get())
        main->set_culling_mask(main->culling_mask() & ~(1u << PaintLayers::Neon));
    if (engine::Camera* camera = svgCamera.get()) {
        camera->set_target_texture(BigTarget());
        camera->set_enabled(true);
    }
}

// Made on first use, so painting does not hold a large target from the start. It stays null while
// either side is 0, and the reference returned follows the member when that is reset.
std::shared_ptr<engine::RenderTarget> const& CSaveImage::BigTarget()
{
    if (!targetRenderTexture && bigV2.x > 0 && bigV2.y > 0)
        targetRenderTexture = engine::RenderTarget::create(bigV2.x, bigV2.y, bigSamples);
    return targetRenderTexture;
}

void CSaveImage::CloseFinish()
{
    if (engine::Camera* camera = svgCamera.get())
        camera->set_enabled(false);
    if (engine::Camera* main = mainCamera.get())
        main->set_culling_mask(main->culling_mask() | (1u << PaintLayers::Neon));
}

// The small target is refreshed on every call, the full-size texture only with bfinish; without it
// txture keeps its earlier content.
void CSaveImage::CopyToMemory(bool bfinish)
{
    engine::Camera* camera = svgCamera.get();
    if (!camera)
        return;
    // RenderOnce leaves its own target on the camera, so the previous one is kept here and put
    // back before the release check, which compares against it.
    auto remembered = camera->target_texture();
    if (bfinish && BigTarget()) {
        RenderOnce(targetRenderTexture);
        txture = saveToTexture(*targetRenderTexture);
    }
    if (targetRenderTextureSmall)
        RenderOnce(targetRenderTextureSmall);
    camera->set_target_texture(std::move(remembered));
    // Painting: the capture is copied out, the large target is not shown; let it go.
    if (!camera->enabled() && camera->target_texture() != targetRenderTexture)
        targetRenderTexture = nullptr;
}

void CSaveImage::RenderOnce(std::shared_ptr<engine::RenderTarget> const& target)
{
    engine::Camera* camera = svgCamera.get();
    if (!camera || !target)
        return;
    camera->set_target_texture(target);
    camera->render();
}

std::shared_ptr<engine::Texture> CSaveImage::saveToTexture(engine::RenderTarget const& target) const
{
    return engine::Texture::from_image(target.read_pixels());
}

// Does no rendering itself: the file shows the picture as of the last CopyToMemory, so call that
// first to save recent painting.
void CSaveImage::saveProgImage(std::string const& filename)
{
    if (!targetRenderTextureSmall) {
        engine::Log::error("目录persistentDataPath写入saveImage失败:" + filename);
        return;
    }
    txtureSmall = saveToTexture(*targetRenderTextureSmall);
    auto png = engine::encode_png(txtureSmall->image());
    if (!png) {
        engine::Log::error("目录persistentDataPath写入saveImage失败:" + filename);
        return;
    }
    CFunc::StreamWriter(filename, *png);
}

bool CSaveImage::saveRZKPhoto(std::string const& filename)
{
    engine::Log::info("saveRZKPhoto:" + filename + "," + (txture ? "True" : "False"));
    if (!txture) {
        engine::Log::error("目录persistentDataPath写入saveRZKPhoto失败:" + filename + ",e:no full-size capture yet");
        return false;
    }
    auto png = engine::encode_png(txture->image());
    if (!png) {
        engine::Log::error("目录persistentDataPath写入saveRZKPhoto失败:" + filename + ",e:" + png.error().message);
        return false;
    }
    CFunc::StreamWriter(filename, *png);
    // The outcome is judged by looking for the file, and SaveToGallery relies on it before handing
    // the path over.
    return CFunc::FileExists(filename);
}

void CSaveImage::QuitImage()
{
    // Back under no picture, before the picture's root and everything under it go.
    transform().set_parent(nullptr, false);
    if (engine::Camera* camera = svgCamera.get()) {
        camera->set_enabled(false);
        camera->set_target_texture(nullptr);
    }
    // The camera let go of the target above, so this drops the class's own hold on it too. The
    // small target stays until InitImage replaces it.
    targetRenderTexture = nullptr;
}

// After this saveRZKPhoto fails until CopyToMemory(true) has made a new capture.
void CSaveImage::ClearTexture()
{
    txture = nullptr;
    txtureSmall = nullptr;
}

// False means there is no bridge or no storage permission. True means that step was passed, not
// that the picture was saved: a failed write returns true as well, without SaveMedia or the
// analytics call.
bool CSaveImage::SaveToGallery(int kind, int mbid, std::string const& path)
{
    CVornel* bridge = CVornel::inst.get();
    if (!bridge || !bridge->CheckStoragePermission(kind))
        return false;
    // A file that was not written is not handed to the gallery, which would report it saved.
    if (!saveRZKPhoto(path))
        return true;
    bridge->SaveMedia("AdsManager", "SaveMediaOK", CFunc::ReplaceFileStart(path), RMSDK::MediaType::Picture);
    if (CAnalytics::inst)
        CAnalytics::inst->OnAnalyticPicDownload(mbid);
    return true;
}
