// The sample skeletons and effects.
//
// [SECTION] Shapes
// [SECTION] Skeleton building
// [SECTION] The skeletons
// [SECTION] The effects
// [SECTION] Writing

#include "tools/samplecontent/SampleAnims.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

namespace tools::samplecontent {

namespace {

using json = nlohmann::ordered_json;
using engine::Vec2;

// [SECTION] Shapes
// Each shape is a signed distance in pixels (negative inside) over image coordinates (y down);
// the coverage of a pixel is its distance clamped over one pixel, which anti-aliases the edge.

using Shape = std::function<float(Vec2)>;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float circle(Vec2 p, Vec2 c, float r) { return length(p - c) - r; }

float box(Vec2 p, Vec2 c, Vec2 half, float r)
{
    Vec2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term measures outside the core and the second inside it. At the centre of a box
    // with half extents of 10 and r 2, q is -8 and the result -10, the true distance to the edge.
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float r)
{
    Vec2 pa = p - a, ba = b - a;
    // h is the position of the nearest point along the line, 0 at a and 1 at b. The clamp gives
    // the stroke round ends. a and b must differ, or this divides by zero.
    float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return length(pa - ba * h) - r;
}

// A closed polygon, exact distance with the even-odd sign.
float polygon(Vec2 p, std::vector<Vec2> const& v)
{
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is included without repeating
    // a point. Neighbouring vertices must differ, since the edge length squared is a divisor
    // below.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        d = std::min(d, length(w - e * h));
        // Counts the edges crossed by a ray going right from p. An edge counts only when its ends
        // lie on different sides of p.y, which rules out a zero divisor and counts a shared vertex
        // correctly.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

std::vector<Vec2> star_points(Vec2 c, float outer, float inner, int points, float turn = 0)
{
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half steps, so 5 points make 10 vertices 36 degrees apart.
        // Subtracting a quarter turn puts the first tip at the top, as y runs down. `turn` is in
        // radians.
        float a = turn + float(i) * std::numbers::pi_v<float> / float(points) - std::numbers::pi_v<float> / 2;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

float unite(float a, float b) { return std::min(a, b); }
// Removes b from a: negating b swaps its inside and outside, and max keeps what lies in both.
float cut(float a, float b) { return std::max(a, -b); }

engine::Image draw(int w, int h, Shape const& shape)
{
    engine::Image image(w, h, {255, 255, 255, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float c = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            // Only alpha varies; the colour is white even where clear, so that soft edges show no
            // dark fringe when the sprite is tinted.
            image.set_pixel(x, y, {255, 255, 255, uint8_t(std::lround(255 * c))});
        }
    }
    return image;
}

// A soft round glow: alpha falls off from the centre.
engine::Image draw_glow(int size)
{
    engine::Image image(size, size, {255, 255, 255, 0});
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = length(Vec2{x + 0.5f - r, y + 0.5f - r}) / r;
            float a = std::clamp(1 - d, 0.0f, 1.0f);
            // Squaring makes the falloff gentler towards the rim: halfway out, a is 0.5 and alpha
            // about 64. The corners lie beyond the radius and are clamped to clear.
            image.set_pixel(x, y, {255, 255, 255, uint8_t(std::lround(255 * a * a))});
        }
    }
    return image;
}

// Draws the sprites that the skeletons and effects share. The names are the link: slot() regions
// and the effects' "sprite" fields repeat them as plain strings, so a rename here must be made
// there too. Shapes stop short of the image borders where a full anti-aliased edge is wanted, like
// the disc of radius 30 in 64 pixels.
std::vector<engine::ui::SpriteAtlas::Entry> sheet_entries()
{
    std::vector<engine::ui::SpriteAtlas::Entry> out;
    auto add = [&](std::string name, engine::Image image) { out.push_back({std::move(name), std::move(image), {}}); };

    add("disc", draw(64, 64, [](Vec2 p) { return circle(p, {32, 32}, 30); }));
    add("glow", draw_glow(64));
    // abs turns the filled circle into a line along its edge, and subtracting 4 widens that to a
    // band from radius 38 to 46.
    add("ring", draw(96, 96, [](Vec2 p) { return std::abs(circle(p, {48, 48}, 42)) - 4; }));
    add("bar", draw(64, 16, [](Vec2 p) { return box(p, {32, 8}, {31, 7}, 7); }));
    // Subtracting 1.5 grows the star outwards and rounds its sharp tips.
    add("star", draw(64, 64, [](Vec2 p) { return polygon(p, star_points({32, 34}, 30, 13, 5)) - 1.5f; }));
    add("spark", draw(64, 64, [](Vec2 p) {
            // A four-pointed twinkle: a thin cross rounded into a diamond at the centre.
            Vec2 q{std::abs(p.x - 32), std::abs(p.y - 32)};
            // k is 1 on the outline: the arms reach 30 pixels along the axes, but on the diagonal
            // only 7.5, which gives the hollow sides. k - 1 is no pixel distance; the factor 12
            // merely makes it steep enough for a narrow soft edge.
            float k = std::sqrt(q.x / 30) + std::sqrt(q.y / 30);
            return (k - 1) * 12;
        }));
    // A hand pointing up: the fingertip at the top centre, the fist below it.
    add("hand", draw(96, 96, [](Vec2 p) {
            float finger = segment(p, {40, 16}, {40, 52}, 10);
            float fist = box(p, {52, 66}, {26, 22}, 14);
            float thumb = segment(p, {24, 58}, {18, 48}, 8);
            return unite(unite(finger, fist), thumb);
        }));
    // An almond outline and its pupil: the comic title's eye.
    add("eye", draw(128, 80, [](Vec2 p) {
            // max keeps the overlap of two large circles, a lens from y = 8 to y = 72 at its
            // middle. The next step keeps only the outer 8 pixels of it, so the outline grows
            // inwards and not past the lens.
            float almond = std::max(circle(p, {64, -28}, 100), circle(p, {64, 108}, 100));
            return std::abs(almond + 4) - 4;
        }));
    // The small bite at the upper right is left clear and reads as a highlight.
    add("pupil", draw(40, 40, [](Vec2 p) { return cut(circle(p, {20, 20}, 18), circle(p, {27, 13}, 5)); }));
    // The bottom tab bar's icons: an open book (comics), a house (home), a framed picture (works).
    add("icon_book", draw(96, 96, [](Vec2 p) {
            float left = polygon(p, {{8, 22}, {44, 28}, {44, 80}, {8, 74}});
            float right = polygon(p, {{52, 28}, {88, 22}, {88, 74}, {52, 80}});
            // Growing both pages by 2 rounds their corners and narrows the gap at the spine from 8
            // to 4 pixels.
            return unite(left, right) - 2;
        }));
    add("icon_house", draw(96, 96, [](Vec2 p) {
            float roof = polygon(p, {{48, 8}, {90, 46}, {6, 46}}) - 2;
            float body = box(p, {48, 64}, {30, 24}, 4);
            float door = box(p, {48, 76}, {9, 14}, 3);
            // The door is cut after roof and body are joined. It reaches y = 90, below the body's
            // bottom at 88, so the opening has no sill.
            return cut(unite(roof, body), door);
        }));
    add("icon_frame", draw(96, 96, [](Vec2 p) {
            // Outer and inner boxes differ by 10 on each side, which is the frame's thickness. The
            // hill and sun are added after the cut, or the cut would remove them.
            float frame = cut(box(p, {48, 48}, {42, 36}, 8), box(p, {48, 48}, {32, 26}, 4));
            float hill = polygon(p, {{18, 72}, {40, 44}, {56, 62}, {66, 52}, {80, 72}});
            float sun = circle(p, {66, 32}, 7);
            return unite(frame, unite(hill, sun));
        }));
    // A padlock: its body with a keyhole, and the shackle apart so that it can swing open.
    add("lock_body", draw(80, 64, [](Vec2 p) {
            float body = box(p, {40, 32}, {36, 28}, 10);
            float hole = unite(circle(p, {40, 26}, 7), box(p, {40, 38}, {3, 10}, 2));
            return cut(body, hole);
        }));
    add("lock_shackle", draw(64, 56, [](Vec2 p) {
            float arc = std::abs(circle(p, {32, 28}, 20)) - 5;
            // The huge distance drops the lower half of the ring. The legs take over at x = 12 and
            // 52, where the ring's middle line meets y = 28, with the same half width of 5.
            float upper = p.y > 28 ? 1e9f : arc;
            float legs = unite(segment(p, {12, 28}, {12, 52}, 5), segment(p, {52, 28}, {52, 52}, 5));
            return unite(upper, legs);
        }));
    return out;
}

// [SECTION] Skeleton building

json key(float time) { return json{{"time", time}}; }

// Control points of the usual ease-in-out Bezier curve: slow at both ends.
json ease() { return json::array({0.42, 0, 0.58, 1}); }

// The curve shapes the stretch from this key to the next, so last keys are given none. It may be
// four Bezier numbers or the string "stepped", which holds the value until the next key; null
// leaves the field out.
json rotate_key(float time, float value, json curve = nullptr)
{
    json k = key(time);
    k["value"] = value;
    if (!curve.is_null())
        k["curve"] = std::move(curve);
    return k;
}

json xy_key(float time, float x, float y, json curve = nullptr)
{
    json k = key(time);
    k["x"] = x;
    k["y"] = y;
    if (!curve.is_null())
        k["curve"] = std::move(curve);
    return k;
}

// The colour carries eight digits, RRGGBBAA, with alpha last; rgba() below builds it from a
// six-digit constant.
json colour_key(float time, std::string colour, json curve = nullptr)
{
    json k = key(time);
    k["color"] = std::move(colour);
    if (!curve.is_null())
        k["curve"] = std::move(curve);
    return k;
}

// Builds one skeleton as a JSON tree in place. The constructor supplies the root bone and the
// default skin that the other methods rely on; bones and slots come next, then timelines that
// refer to them by name. Nothing checks those names, so a misspelt one would create a timeline for
// a bone or slot that does not exist.
struct SkeletonDoc {
    json doc;

    SkeletonDoc(std::string const& name, float x, float y, float w, float h)
    {
        doc["skeleton"] = {{"name", name}, {"x", x}, {"y", y}, {"width", w}, {"height", h}};
        doc["bones"] = json::array({json{{"name", "root"}}});
        doc["slots"] = json::array();
        // The skin must be the first array element, because slot() writes its attachments to
        // skins[0].
        doc["skins"] = json::array({json{{"name", "default"}, {"attachments", json::object()}}});
        doc["animations"] = json::object();
    }

    // Bones are stored in call order, and the skeletons below add each parent before its children.
    // Position is relative to the parent.
    void bone(std::string const& name, std::string const& parent, float x = 0, float y = 0)
    {
        doc["bones"].push_back({{"name", name}, {"parent", parent}, {"x", x}, {"y", y}});
    }

    // A slot showing one region of the sheet, `w` x `h` units, centred at (x, y) of its bone.
    void slot(std::string const& name, std::string const& bone, std::string const& colour, std::string const& region,
              float w, float h, float x = 0, float y = 0)
    {
        // Slots are drawn in the order they are added, so a later one covers an earlier one. The
        // region name doubles as the attachment's key in the skin, and both entries must agree for
        // the slot to show anything.
        doc["slots"].push_back({{"name", name}, {"bone", bone}, {"color", colour}, {"attachment", region}});
        doc["skins"][0]["attachments"][name][region] = {{"x", x}, {"y", y}, {"width", w}, {"height", h}};
    }

    // operator[] creates missing levels on the way, so assigning to the result is enough to add a
    // timeline, and assigning twice replaces the first. Use the reference at once: ordered_json
    // keeps its members in a vector, so adding another key can move them.
    json& bone_timeline(std::string const& anim, std::string const& bone, std::string const& kind)
    {
        return doc["animations"][anim]["bones"][bone][kind];
    }
    json& slot_timeline(std::string const& anim, std::string const& slot, std::string const& kind)
    {
        return doc["animations"][anim]["slots"][slot][kind];
    }
};

// [SECTION] The skeletons

constexpr char const* kAccent = "FF8A3D";
// Like the accent, six digits without alpha, since each use adds its own.
constexpr char const* kMuted = "B9B9CB";

std::string rgba(std::string const& rgb, char const* alpha) { return rgb + alpha; }

// A tab icon: "kai" lights it with a bounce and a fading glow; "guan" dims it.
json tab_icon(std::string const& name, std::string const& region)
{
    SkeletonDoc s(name, -60, -60, 120, 120);
    // Glow and icon get separate bones so that each can scale without moving the other. The glow's
    // slot comes first and so lies behind; it starts fully clear and stays unseen until "kai"
    // plays.
    s.bone("glow", "root");
    s.bone("icon", "root");
    s.slot("glow", "glow", rgba(kAccent, "00"), "glow", 120, 120);
    s.slot("icon", "icon", rgba(kMuted, "FF"), region, 100, 100);

    // Dips to 0.85, overshoots to 1.18 and settles at 1. The swing of the rotation ends at the
    // same 0.35, so both come to rest together.
    s.bone_timeline("kai", "icon", "scale") =
        json::array({xy_key(0, 0.85f, 0.85f, ease()), xy_key(0.15f, 1.18f, 1.18f, ease()), xy_key(0.35f, 1, 1)});
    s.bone_timeline("kai", "icon", "rotate") =
        json::array({rotate_key(0, 0), rotate_key(0.1f, -10), rotate_key(0.25f, 5), rotate_key(0.35f, 0)});
    // The accent is reached at 0.12, well before the bounce ends, and stays as the last key's
    // value.
    s.slot_timeline("kai", "icon", "color") =
        json::array({colour_key(0, rgba(kMuted, "FF")), colour_key(0.12f, rgba(kAccent, "FF"))});
    s.bone_timeline("kai", "glow", "scale") = json::array({xy_key(0, 0.3f, 0.3f), xy_key(0.35f, 1.1f, 1.1f)});
    s.slot_timeline("kai", "glow", "color") =
        json::array({colour_key(0, rgba(kAccent, "80")), colour_key(0.35f, rgba(kAccent, "00"))});

    // Starts from the accent colour that "kai" ends with, so that the change is seamless. The glow
    // needs no timeline, as it is already clear at that point.
    s.bone_timeline("guan", "icon", "scale") = json::array({xy_key(0, 0.94f, 0.94f), xy_key(0.15f, 1, 1)});
    s.slot_timeline("guan", "icon", "color") =
        json::array({colour_key(0, rgba(kAccent, "FF")), colour_key(0.15f, rgba(kMuted, "FF"))});
    return s.doc;
}

// The tab strips' underline: "Sprite" grows it out from its centre.
json tab_underline()
{
    SkeletonDoc s("tab_underline", -28, -4, 56, 8);
    s.bone("line", "root");
    s.slot("line", "line", rgba(kAccent, "FF"), "bar", 56, 8);
    // Only x grows, from 0.2 or about 11 units to the full 56; the height keeps its factor of 1.
    // The bar is centred on its bone, so both ends move.
    s.bone_timeline("Sprite", "line", "scale") =
        json::array({xy_key(0, 0.2f, 1, json::array({0.2, 0.6, 0.4, 1})), xy_key(0.2f, 1, 1)});
    return s.doc;
}

// The first-picture hint: a hand that pops in, taps with a ripple, and shrinks away.
json softanim()
{
    SkeletonDoc s("softanim", -70, -70, 140, 140);
    // Level with the fingertip: the tip is at pixel row 6 of 96, so in a hand 100 units high
    // centred at y = -10 it lies at about 34.
    s.bone("ripple", "root", -4, 34);
    s.bone("hand", "root", 8, -10);
    s.slot("ripple", "ripple", rgba(kAccent, "00"), "ring", 70, 70);
    s.slot("hand", "hand", rgba(kAccent, "FF"), "hand", 100, 100);

    // "in": pops up from nothing with an overshoot.
    s.bone_timeline("in", "root", "scale") =
        json::array({xy_key(0, 0, 0, json::array({0.3, 0, 0.35, 1.5})), xy_key(0.4f, 1, 1)});
    s.slot_timeline("in", "hand", "color") =
        json::array({colour_key(0, rgba(kAccent, "00")), colour_key(0.2f, rgba(kAccent, "FF"))});

    // "play": lifts, taps down, and a ripple spreads from the fingertip.
    s.bone_timeline("play", "hand", "translate") =
        json::array({xy_key(0, 0, 0, ease()), xy_key(0.3f, 10, -12, ease()), xy_key(0.45f, -2, 4, ease()),
                     xy_key(0.7f, 0, 0), xy_key(1.2f, 0, 0)});
    // Keys share their times with the translation, so the hand is largest at the top of the lift
    // and smallest at the tap at 0.45. After 0.7 it rests until 1.2, giving the ripple time to
    // finish at 1.1.
    s.bone_timeline("play", "hand", "scale") =
        json::array({xy_key(0, 1, 1), xy_key(0.3f, 1.06f, 1.06f), xy_key(0.45f, 0.92f, 0.92f), xy_key(0.7f, 1, 1)});
    s.bone_timeline("play", "ripple", "scale") =
        json::array({xy_key(0, 0.3f, 0.3f, "stepped"), xy_key(0.45f, 0.3f, 0.3f), xy_key(1.1f, 1.6f, 1.6f)});
    // Stepped keeps the ripple fully clear until the tap and then shows it at once. A plain key
    // would fade it in while the hand is still lifting.
    s.slot_timeline("play", "ripple", "color") =
        json::array({colour_key(0, rgba(kAccent, "00"), "stepped"), colour_key(0.45f, rgba(kAccent, "D0")),
                     colour_key(1.1f, rgba(kAccent, "00"))});

    // "out": shrinks and fades.
    s.bone_timeline("out", "root", "scale") =
        json::array({xy_key(0, 1, 1, json::array({0.5, 0, 0.8, 0.6})), xy_key(0.3f, 0, 0)});
    s.slot_timeline("out", "hand", "color") =
        json::array({colour_key(0, rgba(kAccent, "FF")), colour_key(0.3f, rgba(kAccent, "00"))});
    // A single clear key hides a ripple that is still spreading when "play" is cut short by "out".
    s.slot_timeline("out", "ripple", "color") = json::array({colour_key(0, rgba(kAccent, "00"))});
    return s.doc;
}

// The comic tab title's eye: "rotate" rolls the pupil once round and blinks.
json comic_eye()
{
    SkeletonDoc s("comic_eye", -70, -45, 140, 90);
    s.bone("eye", "root");
    // The pupil sits 14 units from this bone, so turning the bone carries it round a circle of
    // that radius. Both hang below the eye bone, so the blink flattens the pupil too.
    s.bone("orbit", "eye");
    s.bone("pupil", "orbit", 14, 0);
    s.slot("eye", "eye", "323232FF", "eye", 128, 80);
    s.slot("pupil", "pupil", rgba(kAccent, "FF"), "pupil", 40, 40);
    s.bone_timeline("rotate", "orbit", "rotate") =
        json::array({rotate_key(0, 0, json::array({0.45, 0, 0.55, 1})), rotate_key(1.2f, 360)});
    // Two equal keys hold the eye open until the roll ends at 1.2. It then closes to a tenth of
    // its height by 1.3 and reopens by 1.45.
    s.bone_timeline("rotate", "eye", "scale") =
        json::array({xy_key(0, 1, 1), xy_key(1.2f, 1, 1), xy_key(1.3f, 1, 0.1f, ease()), xy_key(1.45f, 1, 1)});
    // The event is declared here and fired by the animation at 1.3, the moment the eye is shut;
    // the two names must match, and the time must follow the scale key.
    s.doc["events"] = {{"blink", json::object()}};
    s.doc["animations"]["rotate"]["events"] = json::array({json{{"time", 1.3f}, {"name", "blink"}}});
    return s.doc;
}

// An episode's unlock: a padlock that bobs while waiting ("idle") and opens ("unlock").
json comic_unlock(int story, std::string const& colour)
{
    std::string name = "comic_unlock_" + std::to_string(story);
    SkeletonDoc s(name, -80, -80, 160, 160);
    s.bone("burst", "root");
    s.bone("lock", "root", 0, -14);
    // The pivot is on the left leg: in the 64-pixel sprite that leg is 20 left of the middle, and
    // the slot's x offset of 20 moves the picture back over the body. Turning the bone thus swings
    // the shackle open around that leg.
    s.bone("shackle", "lock", -20, 30);
    s.slot("burst", "burst", rgba(colour, "00"), "ring", 150, 150);
    s.slot("shackle", "shackle", rgba(colour, "FF"), "lock_shackle", 64, 56, 20, 8);
    // Added after the shackle, so the body hides the ends of the legs. They reach 18 units below
    // its top edge, and still 2 when the shackle has risen by 16.
    s.slot("body", "lock", rgba(colour, "FF"), "lock_body", 80, 64);

    // Ends where it starts, so it can repeat without a jump.
    s.bone_timeline("idle", "lock", "translate") =
        json::array({xy_key(0, 0, 0, ease()), xy_key(0.8f, 0, 6, ease()), xy_key(1.6f, 0, 0)});

    s.bone_timeline("unlock", "shackle", "translate") = json::array({xy_key(0, 0, 0, ease()), xy_key(0.25f, 0, 16)});
    // The angle holds at 0 until the lift is complete at 0.25, then the shackle turns 35 degrees
    // by 0.45.
    s.bone_timeline("unlock", "shackle", "rotate") =
        json::array({rotate_key(0, 0, "stepped"), rotate_key(0.25f, 0, ease()), rotate_key(0.45f, 35)});
    s.bone_timeline("unlock", "lock", "scale") = json::array({xy_key(0.4f, 1, 1), xy_key(0.9f, 1.3f, 1.3f)});
    // Shackle and body fade with the same keys, or the lock would come apart while it grows.
    for (char const* part : {"shackle", "body"})
        s.slot_timeline("unlock", part, "color") =
            json::array({colour_key(0.5f, rgba(colour, "FF")), colour_key(0.9f, rgba(colour, "00"))});
    s.bone_timeline("unlock", "burst", "scale") = json::array({xy_key(0.3f, 0.3f, 0.3f), xy_key(0.9f, 1.6f, 1.6f)});
    // Clear until 0.3, then visible at once, the same moment its scale starts to grow; it is gone
    // at 0.9 together with the lock.
    s.slot_timeline("unlock", "burst", "color") =
        json::array({colour_key(0, rgba(colour, "00"), "stepped"), colour_key(0.3f, rgba(colour, "C0")),
                     colour_key(0.9f, rgba(colour, "00"))});
    return s.doc;
}

// [SECTION] The effects

// Gold twinkles rising around a claimable medal.
json medal_sparkle()
{
    // At 18 a second and lifetimes up to 1.4, about 25 twinkles are alive at once. Their alpha
    // starts and ends at 0, so none pops in or out. It does not play on awake, so something has to
    // start it.
    return {
        {"note", "The sparkle around a medal whose target can be claimed"},
        {"play_on_awake", false},
        {"duration", 1},
        {"looping", true},
        {"start_lifetime", {0.8, 1.4}},
        {"start_speed", {30, 90}},
        {"start_size", {28, 52}},
        {"start_rotation", {0, 90}},
        {"start_color", {"FFC94D", "FFB020"}},
        {"rate_over_time", 18},
        {"shape", "circle"},
        {"radius", 170},
        {"emit_from_edge", true},
        {"direction_mode", "outward"},
        {"alpha_over_life", {{0, 0}, {0.2, 1}, {1, 0}}},
        {"size_over_life", {{0, 0.4}, {0.3, 1}, {1, 0.2}}},
        {"sprite", "spark"},
        // Alpha blended: added light would vanish on the white card.
        {"blend", "alpha"},
    };
}

// Stars that burst out and then drift to a target (a ParticleTarget on the same object pulls
// them; they live in the target's space).
json fly_star()
{
    // The rate is 0, so all 12 stars come from the one burst at time 0. They stay opaque for 85%
    // of their life, about 4.7 of 5.5 seconds, which leaves time for the pull. The library makes
    // an object only of a list whose items are all pairs starting with a string, so the alpha
    // points stay arrays, while the extra braces around the burst make an array of one object.
    return {
        {"note", "Stars pulled to a target by a ParticleTarget"},
        {"duration", 0.5},
        {"looping", false},
        {"start_lifetime", 5.5},
        {"start_speed", {60, 160}},
        {"start_size", {18, 30}},
        {"angular_speed", {-90, 90}},
        {"start_color", {"FFC94D", "FFFFFF"}},
        {"rate_over_time", 0},
        {"bursts", {{{"time", 0}, {"count", 12}}}},
        {"max_particles", 32},
        {"shape", "circle"},
        {"radius", 10},
        {"direction_mode", "outward"},
        {"alpha_over_life", {{0, 1}, {0.85, 1}, {1, 0}}},
        {"simulation_space", "custom"},
        {"sprite", "star"},
        {"blend", "additive"},
    };
}

} // namespace

// [SECTION] Writing

engine::Result<AnimFiles> build_sample_anims()
{
    // Kept after packing, since its names drive the loop that looks up where each sprite landed.
    auto entries = sheet_entries();
    auto packed = engine::ui::SpriteAtlas::pack(entries, 512);
    AnimFiles out;
    out.atlas = packed->texture()->image();
    int height = out.atlas.height();
    json sheet = {{"image", "atlas.png"}, {"sprites", json::object()}};
    for (auto const& e : entries) {
        auto sprite = packed->get(e.name);
        // The sheet counts from the top left.
        sheet["sprites"][e.name] = {sprite->rect.x, float(height) - sprite->rect.y - sprite->rect.height,
                                    sprite->rect.width, sprite->rect.height};
    }
    out.files["atlas.json"] = sheet.dump(1);

    auto add = [&](std::string const& file, json const& doc) { out.files[file] = doc.dump(1); };
    add("tab_comic.json", tab_icon("tab_comic", "icon_book"));
    add("tab_home.json", tab_icon("tab_home", "icon_house"));
    add("tab_mine.json", tab_icon("tab_mine", "icon_frame"));
    add("tab_underline.json", tab_underline());
    add("softanim.json", softanim());
    add("comic_eye.json", comic_eye());
    // The number goes into the skeleton's name, which equals the file's stem in these calls; keep
    // the two in step.
    add("comic_unlock_1.json", comic_unlock(1, kAccent));
    add("comic_unlock_2.json", comic_unlock(2, "4DA3FF"));
    add("comic_unlock_4.json", comic_unlock(4, "7ACB5A"));
    add("medal_sparkle.fx.json", medal_sparkle());
    add("fly_star.fx.json", fly_star());
    return out;
}

// Building and encoding come first, so a failure there leaves the folder untouched. Each file is
// then written atomically, but the set is not: an error midway leaves the earlier files in place.
engine::Result<int> write_sample_anims(std::filesystem::path const& folder)
{
    auto built = build_sample_anims();
    if (built.is_error())
        return built.release_error();
    auto png = engine::encode_png(built->atlas);
    if (png.is_error())
        return png.release_error();
    if (auto w = engine::write_file_atomic(folder / "atlas.png", std::span<uint8_t const>(*png)); w.is_error())
        return w.release_error();
    // Starts at 1 for the PNG, which is not among built->files. With the sheet, nine skeletons and
    // two effects the total is 13.
    int count = 1;
    for (auto const& [name, text] : built->files) {
        // A view of the string's own bytes, without a copy or the closing zero; it is valid only
        // while built lives.
        auto bytes = std::span<uint8_t const>(reinterpret_cast<uint8_t const*>(text.data()), text.size());
        if (auto w = engine::write_file_atomic(folder / name, bytes); w.is_error())
            return w.release_error();
        ++count;
    }
    return count;
}

} // namespace tools::samplecontent
