#pragma once
// RenderSystem: draws the scene each frame in the engine's Render phase, retained: only what
// changed since the last frame is drawn again.
//
// Enabled cameras with a target texture render into their targets; the others render, in
// increasing depth and anti-aliased by the quality level (render::samples_for_quality), into a
// kept scene layer; the display is that layer with the display layers (the UI canvases) and
// overlays painted over it, in the order they were added.
//
// Change tracking. Each frame every camera lists what it would draw (a DrawRecord per renderer:
// mesh and its version, material and its content signature with the textures', model and view
// matrices, drawing order) and compares the list with the last frame's; display layers do the
// same for their own content. The tiles that changed are the frame's damage, and only they are
// rasterised and composed; a frame without a change costs no rasterising and leaves the display
// as it was. Components report a change simply by changing what is drawn: moving a transform,
// switching an object, setting a material property, editing a mesh (a run of indices through
// Mesh::edit_triangles(first, count) damages only what that run covers), writing a texture, or
// marking a UI graphic dirty. Nothing needs to be told separately.
//
// While everything a display camera sees moves together by one screen-space scale and shift
// (a pan or a pinch of the picture), the kept layer is drawn moved and scaled instead, and only
// what it does not cover (and, while scaling, a few tiles a frame that went longest without a
// render) is rasterised, at one sample; once the movement rests, the view is rendered sharp
// again, so the resting image is the one a full redraw gives.
//
// set_full_redraw(true) turns the tracking off (every frame draws everything), and
// render_full_frame() draws the current state from scratch into another image without touching
// the kept state: the reference that tests compare the tracked frames with.
//
// The host creates one beside its Engine and keeps it as long as the engine; the display
// image must outlive it and belongs to it between frames. Main thread only.

#include "engine/core/Bounds.h"
#include "engine/core/Engine.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Image.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class MeshFilter;
class MeshRenderer;
class RenderTarget;

// Something drawn over the cameras that keeps track of its own changes (the UI canvases).
class DisplayLayer {
public:
    virtual ~DisplayLayer() = default;
    // Once a frame, before painting: adds the display tiles whose pixels it changes since it
    // last painted. With `full` the whole display is drawn again this frame.
    virtual void collect_damage(DamageRegion& damage, bool full) = 0;
    // Before anything is painted: moves pixels the display already has (a scrolled list moved
    // by whole pixels), marking where it did in `moved`. Only pixels outside every damaged tile
    // are kept as they are moved.
    virtual void move_pixels(Image& display, DamageRegion& moved) {}
    // Paints over `display` inside `region` only (the region may be larger than its damage).
    virtual void paint(Image& display, DamageRegion const& region) = 0;
    // Paints everything over `image`, keeping no state: the reference full redraw.
    virtual void paint_full(Image& image) = 0;
};

// What a camera would draw this frame, in drawing order.
struct SceneItems {
    struct Item {
        MeshRenderer* renderer;
        MeshFilter* filter;
        Mat4 model;
        Mat4 mvp;
        RasterState state;
        int queue;
        int order;
        float distance;
        uint64_t look; // what it shows and how, without where
    };
    std::vector<Item> items;
    std::vector<DrawRecord> records; // one per item, same order
    std::vector<uint64_t> looks;     // per item: its signature without its placement
    uint64_t camera_state = 0;
    int width = 0, height = 0;

    // The renderers the camera may see, kept while the scene's shape and the camera's mask stay.
    struct Candidate {
        MeshRenderer* renderer;
        MeshFilter* filter;
        Material const* material; // the state below is of this material at this signature
        uint64_t material_signature;
        RasterState state;
    };
    std::vector<Candidate> candidates;
    uint64_t candidates_version = 0;
    uint64_t candidates_camera = 0;
    uint32_t candidates_mask = 0;

    void clear()
    {
        items.clear();
        records.clear();
        looks.clear();
    }
};

// Draws the scene objects a camera sees into a target. Keeps its lists between calls.
class SceneRenderer {
public:
    // Draws everything now.
    void render(Camera& camera, RasterTarget const& target);
    // Draws what changed since the target's last render by a camera (its CameraRecord).
    void render_tracked(Camera& camera, RenderTarget& target);

    // Lists what the camera would draw into a width x height target.
    void collect(Camera const& camera, int width, int height, int samples, bool depth, SceneItems& out);
    // Adds what changed since `record` to `damage`, and makes the record the current one unless
    // `keep` is set.
    enum class Record { Update, Keep };
    void compare(SceneItems const& items, uint64_t camera_key, CameraRecord& record, DamageRegion& damage,
                 Record mode = Record::Update);
    // Draws the items (clear included) into the target, limited to `region` when given.
    // `screen` moves the result on the target (clip space, applied after the camera).
    void draw(Camera const& camera, SceneItems const& items, RasterTarget const& target,
              DamageRegion const* region = nullptr, Mat4 const* screen = nullptr);

private:
    void collect_object(GameObject const& object, Camera const& camera, SceneItems& out);
    void collect_candidates(Camera const& camera, SceneItems& out);

    SceneItems m_items;
    DrawRecordDiff m_diff;
    DamageRegion m_damage;
};

class RenderSystem {
public:
    using Overlay = std::function<void(Image& display)>;

    RenderSystem(Engine& engine, Image& display);
    ~RenderSystem();
    RenderSystem(RenderSystem const&) = delete;
    RenderSystem& operator=(RenderSystem const&) = delete;

    // The live render system, or null.
    static RenderSystem* current();
    // Tells render systems apart: a new one may be built where an old one was.
    uint64_t serial() const { return m_serial; }

    Image& display() { return m_display; }

    // Renders what changed into the display, or everything into another image.
    void render_frame(Image& display);
    // Everything as of now into `out` (sized to the screen), from scratch; the kept state and the
    // display stay as they are. Target cameras are not rendered again.
    void render_full_frame(Image& out);

    // Overlays paint over the whole display every frame: while one is added, every frame is
    // drawn in full. Display layers tell their damage instead. Both keep the order of adding.
    HookId add_overlay(Overlay overlay);
    HookId add_layer(std::shared_ptr<DisplayLayer> layer);
    void remove_overlay(HookId id);

    // Draws everything every frame (for comparisons and as a debug switch); see also the
    // setting "full_redraw".
    void set_full_redraw(bool on) { m_full_redraw = on; }
    bool full_redraw() const { return m_full_redraw; }
    // The next frame draws everything.
    void invalidate() { m_invalid = true; }

    // What the last frame changed on the display, drawn or moved (empty: it did not change).
    DamageRegion const& last_damage() const { return m_presented; }
    struct Stats {
        size_t frames = 0;
        size_t drawn_frames = 0;    // frames that changed the display
        size_t scene_tiles = 0;     // scene tiles rasterised in the last frame
        size_t display_tiles = 0;   // display tiles composed in the last frame
        bool moved_layer = false;   // the last frame showed the kept layer moved
    };
    Stats const& stats() const { return m_stats; }

    // Renders one camera into the display (Camera::render without a target); the next frame
    // draws everything again.
    void render_to_display(Camera& camera);
    SceneRenderer& scene_renderer() { return m_scene; }

private:
    struct LayerEntry {
        HookId id;
        Overlay overlay;
        std::shared_ptr<DisplayLayer> layer;
    };
    struct DisplayCamera {
        Camera* camera = nullptr;
        uint64_t key = 0;
        uint64_t stamp = 0; // of the scene when the items were listed
        SceneItems items;
    };
    // What the kept scene layer holds of one camera: its records, and per record the placement,
    // bounds and look the layer was drawn with.
    struct KeptCamera {
        CameraRecord record;
        std::vector<Mat4> mvps;
        std::vector<Bounds> bounds;
        std::vector<uint64_t> looks;
    };
    // A screen-space movement of the kept layer: pixel p (rows top first) shows at p * scale + shift.
    struct Motion {
        float scale = 1;
        Vec2 shift;
    };
    void collect_cameras(GameObject const& object);
    void render_scene(DamageRegion& damage, bool full);
    // The kept layer now holds these cameras' items (drawn moved by `screen` when given).
    void keep_cameras(Mat4 const* screen = nullptr);
    void draw_cameras(RasterTarget const& target, DamageRegion const* region, Mat4 const* screen);
    bool detect_motion(Motion& motion, DamageRegion& fresh);
    bool show_moved(DamageRegion& damage);
    void warp_kept_layer(Motion const& motion);
    void compose(Image& display);
    void run_overlays_full(Image& image);

    Engine& m_engine;
    Image& m_display;
    HookId m_hook = 0;
    SceneRenderer m_scene;
    std::vector<Camera*> m_cameras; // this frame only
    std::vector<Camera*> m_all_cameras;
    uint64_t m_all_cameras_version = 0;
    std::vector<LayerEntry> m_layers;
    bool m_running_overlays = false;
    HookId m_next_overlay = 1;
    uint64_t m_serial = 0;

    // The kept scene layer: what the display cameras drew, and their records.
    Image m_scene_image;
    SampleBuffer m_scene_samples;
    int m_scene_samples_count = 0;
    std::vector<DisplayCamera> m_display_cameras;
    size_t m_display_camera_count = 0;
    std::vector<uint64_t> m_last_camera_keys;
    std::unordered_map<uint64_t, KeptCamera> m_kept;
    std::unordered_map<uint64_t, uint32_t> m_kept_index; // scratch of detect_motion
    uint64_t m_last_placement = 0;
    // The kept layer is shown moved (not sharp): m_view is the scratch for the next move.
    bool m_moving = false;
    Image m_view;
    std::vector<uint16_t> m_tile_age; // frames since a tile was last rendered, while moving
    std::vector<int> m_tile_order;

    DamageRegion m_damage;
    DamageRegion m_scene_damage;
    DamageRegion m_presented;
    bool m_full_redraw = false;
    bool m_invalid = true;
    bool m_layers_changed = true;
    Stats m_stats;
};

} // namespace engine
