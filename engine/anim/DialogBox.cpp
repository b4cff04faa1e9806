// DialogBox: [building] the widget tree; [lines] say, reveal, taps; [slots] portraits and
// pictures, and where their sprites come from.

#include "engine/anim/DialogBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::anim {

using namespace engine::ui;
using ui::Image;

// Draws the first `cutoff` code points of the text on its object: glyphs keep the places of the
// whole text, so words do not jump between lines as they appear.
class DialogTextReveal : public Component, public IMeshModifier {
public:
    // Marks the text's mesh for rebuilding only when the cutoff changes, so a repeated value costs
    // nothing. The rebuild is needed even when the cutoff grows, because modify_mesh() throws
    // indices away and cannot bring them back by itself.
    void set_cutoff(size_t cutoff)
    {
        if (cutoff == m_cutoff)
            return;
        m_cutoff = cutoff;
        if (auto* g = game_object()->get_component<Graphic>())
            g->set_vertices_dirty();
    }

    // Hides glyphs by dropping triangles and leaves the vertices alone. It counts on four vertices
    // per code point, in text order, so code point n owns vertices 4n to 4n + 3.
    void modify_mesh(UiMesh& mesh, Rect) override
    {
        // Nothing to cut. Leaving here also keeps the "draw everything" cutoff, the largest
        // size_t, out of the multiplication by 4 below, where it would wrap.
        if (m_cutoff >= mesh.vertices.size() / 4)
            return;
        uint32_t limit = uint32_t(m_cutoff * 4);
        auto& ix = mesh.indices;
        size_t out = 0;
        // Compacts the index list in place: `out` never passes `i`, so no triangle is overwritten
        // before it is read. With a cutoff of 3 the limit is 12, and a triangle stays only if its
        // three indices are all below 12.
        for (size_t i = 0; i + 2 < ix.size(); i += 3) {
            if (ix[i] < limit && ix[i + 1] < limit && ix[i + 2] < limit) {
                ix[out++] = ix[i];
                ix[out++] = ix[i + 1];
                ix[out++] = ix[i + 2];
            }
        }
        ix.resize(out);
    }

private:
    // Starts at the maximum, so the whole text is drawn until a cutoff is set.
    size_t m_cutoff = std::numeric_limits<size_t>::max();
};

namespace {

constexpr float kPlateHeight = 84;
constexpr float kPlatePadding = 40;

// The code points of a line that take reveal time: every one but the rich-text tags that the
// text layout hides.
std::vector<size_t> timed_characters(std::u32string const& text)
{
    // Holds indices into the full text, tags included, because the cutoff counts those positions
    // too. For "a<b>cd</b>" the result is {0, 4, 5}. Spaces and line breaks take time like
    // letters.
    std::vector<size_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'<') {
            // A '<' without a closing '>' is ordinary text, and so is a tag not named below, such
            // as "<i>" or a "color=" whose value does not parse. The accepted tags must match what
            // the text layout hides, or the reveal would spend time on nothing or skip drawn text.
            size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                std::string tag = encode_utf8(std::u32string_view(text).substr(i + 1, close - i - 1));
                Color ignored;
                if (tag == "b" || tag == "/b" || tag == "/color"
                    || (tag.starts_with("color=") && parse_rich_color(std::string_view(tag).substr(6), ignored))) {
                    // Jumps to the '>', and the loop's own increment then moves past it.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(i);
    }
    return out;
}

// Both anchors are the same point, so the size delta is the element's actual size and does not
// depend on the parent.
void place(GameObject* o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size)
{
    auto* rt = rect_of(o);
    rt->set_anchors(anchor, anchor);
    rt->set_pivot(pivot);
    rt->set_anchored_position(position);
    rt->set_size_delta(size);
}

// Slots start inactive because an inactive image is what shown() reports as empty. They ignore
// raycasts so that taps reach the backdrop.
Image* make_slot(std::string name, GameObject* parent)
{
    auto* img = create_ui_object(std::move(name), parent)->add_component<Image>();
    img->set_raycast_target(false);
    img->game_object()->set_active(false);
    return img;
}

} // namespace

// [building]

DialogBox* DialogBox::create(GameObject* parent, DialogBoxStyle const& style)
{
    // Parts are created in the order backdrop, pictures, portraits, line, and this sibling order
    // is what layers them. Moving a block changes what covers what.
    GameObject* root = ui_stretch("DialogBox", parent);
    auto* box = root->add_component<DialogBox>();
    box->m_style = style;
    // A negative speed becomes 0, which say() treats as "show the text at once".
    box->m_cps = std::max(0.0f, style.characters_per_second);
    float m = style.margin;

    // The backdrop catches every tap on the canvas; pictures and portraits let taps through.
    auto* back = ui_stretch("Backdrop", root)->add_component<Image>();
    back->set_color(style.backdrop);
    box->m_backdrop = back;

    GameObject* pictures = ui_stretch("Pictures", root);
    // The order gives the indices of m_pictures and, for the first three, of m_portraits.
    // slot_image() indexes both arrays with the slot's numeric value, so it must stay in step with
    // StorySlot.
    char const* names[] = {"left", "centre", "right", "full"};
    for (int i = 0; i < 4; ++i)
        box->m_pictures[size_t(i)] = make_slot(std::string("Picture_") + names[i], pictures);
    // Raises the pictures from the canvas centre to the middle of the space above the panel. With
    // the default style this is (40 + 420) / 2 = 230, so the side pictures sit 390 above the
    // centre.
    float stage_y = (m + style.panel_height) / 2;
    place(box->m_pictures[0]->game_object(), {0, 0.5f}, {0, 0.5f}, {m, stage_y + 160}, {500, 500});
    place(box->m_pictures[1]->game_object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, stage_y + 120}, {1000, 1000});
    place(box->m_pictures[2]->game_object(), {1, 0.5f}, {1, 0.5f}, {-m, stage_y + 160}, {500, 500});
    rect_of(box->m_pictures[3]->game_object())->stretch_to_parent();
    for (auto& p : box->m_pictures)
        p->set_preserve_aspect(true);

    // Portraits stand with their feet behind the panel's top edge.
    GameObject* portraits = ui_stretch("Portraits", root);
    // With the default style the feet are at 412 while the panel's top edge is at 460, which tucks
    // 48 units behind the panel.
    float feet = m + style.panel_height - 48;
    for (int i = 0; i < 3; ++i) {
        box->m_portraits[size_t(i)] = make_slot(std::string("Portrait_") + names[i], portraits);
        // Gives 0, 0.5 and 1 for left, centre and right. The same value serves as pivot, so each
        // portrait keeps its edge or middle in place when show() changes its width.
        Vec2 anchor{float(i) * 0.5f, 0};
        float x = i == 0 ? m + 24 : (i == 2 ? -(m + 24) : 0);
        place(box->m_portraits[size_t(i)]->game_object(), anchor, anchor, {x, feet},
              {style.portrait_width, style.portrait_height});
    }

    GameObject* line = ui_stretch("Line", root);
    box->m_line_object = line;
    // The sprite is asked for a radius of at least 1, even when the style says 0 or less.
    int radius = std::max(1, style.corner_radius);
    auto* shadow = create_ui_object("PanelShadow", line)->add_component<Image>();
    shadow->set_sprite(rounded_rect_sprite(radius));
    shadow->set_type(Image::Type::Sliced);
    shadow->set_color(style.panel_shadow);
    shadow->set_raycast_target(false);
    rect_of(shadow)->set_anchors({0, 0}, {1, 0});
    // The shadow reaches 4 units past the panel on each side and 10 below it, and stops 2 short of
    // its top. With the default margin of 40 its lower left corner is at (36, 30).
    rect_of(shadow)->set_offset_min({m - 4, m - 10});
    rect_of(shadow)->set_offset_max({-(m - 4), m + style.panel_height - 2});

    auto* panel = create_ui_object("Panel", line)->add_component<Image>();
    panel->set_sprite(rounded_rect_sprite(radius));
    panel->set_type(Image::Type::Sliced);
    panel->set_color(style.panel);
    rect_of(panel)->set_anchors({0, 0}, {1, 0});
    rect_of(panel)->set_offset_min({m, m});
    rect_of(panel)->set_offset_max({-m, m + style.panel_height});
    box->m_panel = panel;

    GameObject* body_go = ui_stretch("Body", panel->game_object());
    rect_of(body_go)->set_offset_min({style.padding, 64});
    // The name plate is centred on the panel's top edge, so its lower half covers 42 units of the
    // panel. The text starts 28 below that, 70 under the edge.
    rect_of(body_go)->set_offset_max({-style.padding, -(kPlateHeight / 2 + 28)});
    auto* body = body_go->add_component<Text>();
    body->set_font_size(style.body_size);
    body->set_color(style.body_text);
    body->set_alignment(TextAnchor::UpperLeft);
    body->set_line_spacing(1.15f);
    body->set_vertical_wrap(VerticalWrap::Truncate);
    body->set_raycast_target(false);
    box->m_body = body;
    // Sits on the same object as the Text, since set_cutoff() looks for the Graphic there and the
    // modifier works on that object's mesh.
    box->m_reveal = body_go->add_component<DialogTextReveal>();

    auto* plate = ui_rounded("NamePlate", panel->game_object(), {{240, kPlateHeight}, {48, 0}, {0, 1}, {0, 0.5f}},
                             style.name_plate, int(kPlateHeight / 2));
    plate->set_raycast_target(false);
    box->m_name_plate = plate;
    auto* name = ui_text("Name", plate->game_object(), {}, "", style.name_size, style.name_text);
    rect_of(name)->stretch_to_parent();
    name->set_font_style(FontStyle::Bold);
    name->set_horizontal_wrap(HorizontalWrap::Overflow);
    // A speaker's name is shown literally, so a '<' in it is not taken for a tag.
    name->set_rich_text(false);
    box->m_name_text = name;

    auto* mark =
        ui_icon("NextMark", panel->game_object(), {{56, 56}, {-36, 14}, {1, 0}, {1, 0}}, 0xf0d7, 48, style.next_mark);
    box->m_next_mark = mark;
    mark->game_object()->set_active(false);

    // Disabling the root here does not trip on_disable()'s closing of a line, because no line has
    // been said yet and m_line is still 0.
    line->set_active(false);
    root->set_active(false);
    return box;
}

// [lines]

uint64_t DialogBox::say(std::string const& speaker, std::string const& text, float hold)
{
    // The new token alone finishes the replaced line: is_line_done() answers true for every token
    // other than m_line. Tokens start at 1, which leaves 0 to mean "no line yet".
    m_line = m_next_token++;
    m_line_done = false;
    m_hold = hold;
    show_self();
    if (GameObject* l = m_line_object.get())
        l->set_active(true);
    if (auto* plate = m_name_plate.get()) {
        plate->game_object()->set_active(!speaker.empty());
        if (auto* n = m_name_text.get()) {
            // The text must be set before preferred_width() is read, or the plate would be sized
            // for the previous speaker.
            n->set_text(speaker);
            float widest = m_panel ? rect_of(m_panel.get())->size().x - 96 : 600;
            // A name 200 wide gives 200 + 80 = 280, and one 50 wide is raised to 160. The upper
            // limit keeps 48 units free at both ends of the panel. The inner max stops that limit
            // from falling below 160, since std::clamp needs its bounds in order.
            float w = std::clamp(n->preferred_width() + 2 * kPlatePadding, 160.0f, std::max(160.0f, widest));
            rect_of(plate)->set_size_delta({w, kPlateHeight});
        }
    }
    if (auto* b = m_body.get())
        b->set_text(text);
    // Must come before set_revealed(), which turns a count into a position through this list.
    m_visible = timed_characters(decode_utf8(text));
    m_progress = 0;
    m_revealing = true;
    // An impossible count makes the next call go through. If the last line had stopped at 0,
    // set_revealed(0) would otherwise return early and leave the old cutoff on the new text.
    m_revealed = std::numeric_limits<size_t>::max();
    set_revealed(0);
    if (auto* mark = m_next_mark.get())
        mark->game_object()->set_active(false);
    // Nothing to wait for: completing here starts the hold at once and does not need an update.
    if (m_cps <= 0 || m_visible.empty())
        complete_reveal();
    return m_line;
}

bool DialogBox::is_line_done(uint64_t token) const { return token != m_line || m_line_done; }

void DialogBox::close_line(uint64_t token)
{
    // A waiter holding an older token must not hide the line that has replaced its own.
    if (token != m_line)
        return;
    m_line_done = true;
    m_revealing = false;
    if (GameObject* l = m_line_object.get())
        l->set_active(false);
}

void DialogBox::complete_reveal()
{
    if (!m_revealing)
        return;
    m_revealing = false;
    // The full count lifts the cutoff altogether, so closing tags after the last timed character
    // need no special care.
    set_revealed(m_visible.size());
    // The hold runs from this moment whether the text finished by time, by a tap or at once in
    // say().
    m_complete_at = Time::time_precise();
    if (auto* mark = m_next_mark.get())
        mark->game_object()->set_active(!m_line_done);
}

void DialogBox::set_revealed(size_t count)
{
    if (count == m_revealed)
        return;
    m_revealed = count;
    // The full count is tested first, which also keeps an empty list from being indexed. For
    // "a<b>cd</b>" with positions {0, 4, 5}, a count of 2 gives 4 + 1 = 5, so the tag's code
    // points are passed over together with the 'c'.
    size_t cutoff = count >= m_visible.size() ? std::numeric_limits<size_t>::max()
                    : count == 0              ? 0
                                              : m_visible[count - 1] + 1;
    if (auto* r = m_reveal.get())
        r->set_cutoff(cutoff);
}

// Unlike close_line(), this leaves the panel and its text in view and only ends the wait.
void DialogBox::finish_line()
{
    m_line_done = true;
    if (auto* mark = m_next_mark.get())
        mark->game_object()->set_active(false);
}

void DialogBox::tap()
{
    if (m_line != 0 && !m_line_done) {
        if (m_revealing)
            complete_reveal();
        else
            finish_line();
        return;
    }
    ++m_free_taps;
}

// A hidden box gets no taps, so it has to be shown before a caller starts to watch free_taps().
void DialogBox::begin_tap_wait() { show_self(); }

void DialogBox::on_pointer_click(PointerEventData&) { tap(); }

void DialogBox::update()
{
    if (m_line == 0 || m_line_done)
        return;
    if (m_revealing) {
        // Fractions carry over between frames: at 30 characters a second and 60 frames a second
        // each update adds 0.5, so a character appears every second frame. A long frame can reveal
        // several, capped at the line's length.
        m_progress += double(Time::delta_time()) * double(m_cps);
        size_t n = std::min(size_t(m_progress), m_visible.size());
        set_revealed(n);
        if (n >= m_visible.size())
            complete_reveal();
    } else if (m_hold >= 0 && Time::time_precise() + 1e-6 >= m_complete_at + double(m_hold)) {
        // Revealing and holding are separate branches, so even a hold of 0 finishes at the update
        // after the text completes. The small tolerance keeps rounding from costing one more
        // frame.
        finish_line();
    }
}

void DialogBox::on_disable()
{
    // Nobody can read or tap a hidden line: it is over, and the panel comes back empty.
    if (m_line != 0 && !m_line_done)
        close_line(m_line);
}

void DialogBox::show_self()
{
    if (GameObject* go = game_object(); go && !go->active_self())
        go->set_active(true);
}

// [slots]

Image* DialogBox::slot_image(StoryLayer layer, StorySlot slot) const
{
    // Only left, centre and right exist for portraits. Full and All are refused here because they
    // would index past the three handles.
    if (layer == StoryLayer::Portrait) {
        ENGINE_CHECK(slot == StorySlot::Left || slot == StorySlot::Centre || slot == StorySlot::Right,
                     std::string("DialogBox: no portrait slot ") + slot_name(slot), nullptr);
        return m_portraits[size_t(slot)].get();
    }
    ENGINE_CHECK(slot != StorySlot::All, "DialogBox: no picture slot all", nullptr);
    return m_pictures[size_t(slot)].get();
}

void DialogBox::set_asset_folder(std::filesystem::path folder)
{
    m_folder = std::move(folder);
    // Cached sprites are keyed by their relative name, which may mean another file in the new
    // folder.
    m_loaded.clear();
}

std::shared_ptr<Sprite> DialogBox::resolve(std::string const& name)
{
    // A source replaces the folder completely: when it has no such picture, the folder is not
    // tried.
    if (m_source) {
        auto sprite = m_source(name);
        if (!sprite)
            Log::error("DialogBox: no picture \"" + name + "\"");
        return sprite;
    }
    if (m_folder.empty()) {
        Log::error("DialogBox: nothing supplies the picture \"" + name + "\"");
        return nullptr;
    }
    // Names come from story data: a relative path that stays in the asset folder.
    std::filesystem::path relative(name);
    // The root name is tested separately because on Windows a path such as "C:a.png" counts as
    // relative yet names a drive.
    bool inside =
        !name.empty() && name.find('\0') == std::string::npos && relative.is_relative() && !relative.has_root_name();
    // Any ".." part is refused, even in "a/../b.png", which would end up inside the folder.
    for (auto const& part : relative)
        inside = inside && part != "..";
    if (!inside) {
        Log::error("DialogBox: the picture path \"" + name + "\" leaves the asset folder");
        return nullptr;
    }
    // Only successful loads are stored, so a picture that failed is read again the next time it is
    // asked for.
    if (auto it = m_loaded.find(name); it != m_loaded.end())
        return it->second;
    auto bytes = read_file(m_folder / relative);
    if (bytes.is_error()) {
        Log::error("DialogBox: cannot read the picture \"" + name + "\"");
        return nullptr;
    }
    auto texture = Texture::decode(bytes.value());
    if (texture.is_error()) {
        Log::error("DialogBox: the picture \"" + name + "\" does not decode (" + texture.error().message + ")");
        return nullptr;
    }
    // The cache is emptied whole when it holds 32 sprites, just before the next one is added.
    // Shared ownership keeps a sprite alive for anyone still holding it.
    if (m_loaded.size() >= 32)
        m_loaded.clear();
    auto sprite = Sprite::from_texture(texture.value(), name);
    m_loaded.emplace(name, sprite);
    return sprite;
}

void DialogBox::show(StoryLayer layer, StorySlot slot, std::string const& sprite)
{
    // Checks the slot first, so a slot that does not exist costs no file read or decoding.
    if (!slot_image(layer, slot))
        return;
    show(layer, slot, resolve(sprite));
}

void DialogBox::show(StoryLayer layer, StorySlot slot, std::shared_ptr<Sprite> sprite)
{
    Image* img = slot_image(layer, slot);
    if (!img)
        return;
    // This is how a name that resolve() could not supply empties the slot instead of leaving the
    // previous picture there.
    if (!sprite) {
        hide(layer, slot);
        return;
    }
    if (layer == StoryLayer::Portrait) {
        // As tall as the style says, narrower when the portrait is wide.
        Vec2 native = sprite->native_size();
        float h = m_style.portrait_height;
        // With the default 520 x 720, an 800 x 1000 sprite first gets a width of 576, which is too
        // wide, so it becomes 520 x 650. A 400 x 800 sprite gets 360 x 720. A sprite without
        // height takes the style's width and avoids the division.
        float w = native.y > 0 ? h * native.x / native.y : m_style.portrait_width;
        if (w > m_style.portrait_width) {
            h *= m_style.portrait_width / w;
            w = m_style.portrait_width;
        }
        rect_of(img)->set_size_delta({w, h});
    }
    img->set_sprite(std::move(sprite));
    img->game_object()->set_active(true);
    show_self();
}

void DialogBox::hide(StoryLayer layer, StorySlot slot)
{
    // All is handled before slot_image(), which rejects it. The generic lambda serves both arrays,
    // whose lengths differ.
    if (slot == StorySlot::All) {
        auto hide_all = [](auto& images) {
            for (auto& h : images) {
                if (Image* img = h.get()) {
                    img->set_sprite(nullptr);
                    img->game_object()->set_active(false);
                }
            }
        };
        if (layer == StoryLayer::Portrait)
            hide_all(m_portraits);
        else
            hide_all(m_pictures);
        return;
    }
    if (Image* img = slot_image(layer, slot)) {
        img->set_sprite(nullptr);
        img->game_object()->set_active(false);
    }
}

std::shared_ptr<Sprite> DialogBox::shown(StoryLayer layer, StorySlot slot) const
{
    if (slot == StorySlot::All)
        return nullptr;
    Image* img = slot_image(layer, slot);
    return img && img->game_object()->active_self() ? img->sprite() : nullptr;
}

void DialogBox::clear()
{
    // Passing the current token always matches, even when it is 0. The box itself stays active,
    // with its backdrop.
    close_line(m_line);
    hide(StoryLayer::Portrait, StorySlot::All);
    hide(StoryLayer::Picture, StorySlot::All);
}

} // namespace engine::anim
