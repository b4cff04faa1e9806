#pragma once
// DialogBox: the canvas part of a story scene. Over a full-canvas backdrop it shows story
// pictures (left, centre, right or the full canvas), portraits standing on the dialog panel
// (left, centre, right) and the panel itself with the speaker's name and the line.
//
// A line's text appears at characters_per_second (game time); a tap anywhere on the box (the
// backdrop covers its whole parent, normally the canvas) completes the text, the next tap
// finishes the line. A line may also finish by itself `hold` seconds after it is complete.
// Flowcharts poll the line by the token say() returns; a line is also finished when another
// line replaces it, when it is closed, and when the box is hidden, so a waiting block never
// hangs on a box nobody sees. The finished line's text stays until the next line or close.
//
// Built in code at the 1080x1920 reference; the parts are public for an app's own look.

#include "engine/anim/FlowchartData.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

class DialogTextReveal;

// The default look, in canvas units of the 1080x1920 reference.
struct DialogBoxStyle {
    Color backdrop{0, 0, 0, 0.35f};
    Color panel = Color::white();
    Color panel_shadow{0, 0, 0, 0.12f};
    Color name_plate = Color::from_bytes(0xFF, 0x8A, 0x3D);
    Color name_text = Color::white();
    Color body_text = Color::from_bytes(0x32, 0x32, 0x32);
    Color next_mark = Color::from_bytes(0xFF, 0x8A, 0x3D);
    float body_size = 40;
    float name_size = 40;
    float margin = 40; // panel to the canvas edges
    float panel_height = 420;
    float padding = 56; // text to the panel's sides
    int corner_radius = 24;
    float portrait_height = 720;
    float portrait_width = 520; // the widest a portrait may be
    float characters_per_second = 30;
};

class DialogBox : public Component, public ui::IPointerClickHandler {
public:
    using SpriteSource = std::function<std::shared_ptr<ui::Sprite>(std::string const& name)>;

    // Builds a dialog box filling `parent` (a canvas or a full-canvas element). It starts hidden
    // and shows itself for the first line, picture or tap wait.
    static DialogBox* create(GameObject* parent, DialogBoxStyle const& style = {});

    // Shows a line and returns its token. `hold` below 0: the line waits for a tap.
    uint64_t say(std::string const& speaker, std::string const& text, float hold = -1);
    bool is_line_done(uint64_t token) const;
    // Hides the panel when `token` is still the line on it.
    void close_line(uint64_t token);
    bool is_revealing() const { return m_revealing; }
    void complete_reveal();
    // Code points of the current line drawn so far, and in all (tags not counted).
    size_t revealed_characters() const { return m_revealed; }
    size_t line_characters() const { return m_visible.size(); }

    // What a tap does: completes the text, else finishes the line, else counts as a free tap.
    void tap();
    // Taps that no line used; a flowchart's tap wait watches it. Shows the box.
    uint64_t free_taps() const { return m_free_taps; }
    void begin_tap_wait();

    // Pictures by name: through the source when set, else PNG or JPEG files below the asset
    // folder (names are relative paths that stay inside it). An unknown name logs and empties
    // the slot.
    void set_sprite_source(SpriteSource source) { m_source = std::move(source); }
    void set_asset_folder(std::filesystem::path folder);
    void show(StoryLayer layer, StorySlot slot, std::string const& sprite);
    void show(StoryLayer layer, StorySlot slot, std::shared_ptr<ui::Sprite> sprite);
    void hide(StoryLayer layer, StorySlot slot);
    // The sprite in a slot, null when it is empty.
    std::shared_ptr<ui::Sprite> shown(StoryLayer layer, StorySlot slot) const;
    // Closes the line and empties every slot.
    void clear();

    float characters_per_second() const { return m_cps; }
    // 0 shows a line at once.
    void set_characters_per_second(float cps) { m_cps = cps < 0 ? 0 : cps; }

    void on_pointer_click(ui::PointerEventData& e) override;

    // The parts, for an app's own look (null once destroyed).
    ui::Image* backdrop() const { return m_backdrop.get(); }
    GameObject* line() const { return m_line_object.get(); } // the panel and its shadow
    ui::Image* panel() const { return m_panel.get(); }
    ui::Image* name_plate() const { return m_name_plate.get(); } // hidden for a line without a speaker
    ui::Text* name_text() const { return m_name_text.get(); }
    ui::Text* body() const { return m_body.get(); }
    ui::Text* next_mark() const { return m_next_mark.get(); } // shown while a tap would go on
    ui::Image* slot_image(StoryLayer layer, StorySlot slot) const;

protected:
    void update() override;
    void on_disable() override;

private:
    std::shared_ptr<ui::Sprite> resolve(std::string const& name);
    void set_revealed(size_t count);
    void finish_line();
    void show_self();

    DialogBoxStyle m_style;
    Handle<ui::Image> m_backdrop;
    Handle<GameObject> m_line_object;
    Handle<ui::Image> m_panel;
    Handle<ui::Image> m_name_plate;
    Handle<ui::Text> m_name_text;
    Handle<ui::Text> m_body;
    Handle<ui::Text> m_next_mark;
    std::array<Handle<ui::Image>, 3> m_portraits; // left, centre, right
    std::array<Handle<ui::Image>, 4> m_pictures;  // left, centre, right, full
    Handle<DialogTextReveal> m_reveal;
    SpriteSource m_source;
    std::filesystem::path m_folder;
    std::map<std::string, std::shared_ptr<ui::Sprite>> m_loaded;

    float m_cps = 30;
    uint64_t m_next_token = 1;
    uint64_t m_line = 0; // token of the line on the panel, 0 for none
    bool m_line_done = true;
    bool m_revealing = false;
    double m_progress = 0; // characters, fractional
    size_t m_revealed = 0;
    std::vector<size_t> m_visible; // code point index of each character that takes time
    float m_hold = -1;
    double m_complete_at = 0; // game time the text became complete
    uint64_t m_free_taps = 0;
};

} // namespace engine::anim
