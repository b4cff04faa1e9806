/*
 * Turns the JSON text of a particle effect into ParticleSettings, refusing the whole document at
 * the first thing it does not accept. read() checks size and syntax, then hands each top-level
 * member to read_member(), which picks a small typed parser by the member's name. Those parsers
 * check type and range and return a Result, and TRY passes an error straight up to the caller.
 * Members that are absent keep the defaults of ParticleSettings. A sprite is looked up by name in
 * the atlas the caller supplies, so an effect that names one cannot be read without it.
 */
#include "engine/anim/EffectReader.h"

#include "engine/core/Json.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace engine::anim {

namespace {

using json = nlohmann::ordered_json;

// Gives every error of this reader the same "Effect: " prefix.
Error fail(std::string const& what) { return make_error("Effect: " + what); }

std::string q(std::string_view s) { return "\"" + std::string(s) + "\""; }

// `where` names the member for the message. Callers that pass no limits still get -1e6 to 1e6.
Result<float> number(json const& v, std::string const& where, float lo = -1e6f, float hi = 1e6f)
{
    if (!v.is_number())
        return fail(where + " is not a number");
    // The test is made on the double, before narrowing, so a value too large for a float is
    // refused instead of becoming infinity.
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        return fail(where + " is out of range");
    return float(d);
}

Result<bool> boolean(json const& v, std::string const& where)
{
    if (!v.is_boolean())
        return fail(where + " is not true or false");
    return v.get<bool>();
}

Result<Color> colour(json const& v, std::string const& where)
{
    // Anything but a string becomes an empty one and fails the length test below, so both mistakes
    // give the same message.
    std::string hex = v.is_string() ? v.get<std::string>() : "";
    if (hex.size() != 6 && hex.size() != 8)
        return fail(where + " is not RRGGBB or RRGGBBAA");
    // Alpha starts at 255 and keeps that value when only six digits are given.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); ++i) {
        char c = hex[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0)
            return fail(where + " is not RRGGBB or RRGGBBAA");
        // An even position starts a byte and drops what was there, including the default alpha; an
        // odd one shifts the first digit up and adds the second. "FF8000" gives 255, 128, 0 with
        // alpha 255, and "FF800040" gives alpha 64.
        bytes[i / 2] = uint8_t((i % 2 ? bytes[i / 2] * 16 : 0) + d);
    }
    return Color::from_bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// A number, or [min, max].
Result<Range> range(json const& v, std::string const& where)
{
    if (v.is_array()) {
        if (v.size() != 2)
            return fail(where + " is not a number or [min, max]");
        // An error in either element carries the member's name but not which of the two was wrong.
        float lo = TRY(number(v[0], where));
        float hi = TRY(number(v[1], where));
        return Range{lo, hi};
    }
    return Range{TRY(number(v, where))};
}

Result<ColorRange> colour_range(json const& v, std::string const& where)
{
    if (v.is_array()) {
        if (v.size() != 2)
            return fail(where + " is not a colour or [colour, colour]");
        Color lo = TRY(colour(v[0], where));
        Color hi = TRY(colour(v[1], where));
        return ColorRange{lo, hi};
    }
    return ColorRange{TRY(colour(v, where))};
}

// Checks the shape shared by curves and gradients: a list of [life, value] pairs with life from 0
// to 1 and not decreasing. Two keys may have the same life, and an empty list passes. The values
// are not looked at here, since their type depends on the caller.
Result<std::vector<json>> keys(json const& v, std::string const& where)
{
    if (!v.is_array() || v.size() > EffectReader::kMaxKeys)
        return fail(where + " is not a list of at most " + std::to_string(EffectReader::kMaxKeys) + " keys");
    std::vector<json> out;
    float last = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_array() || v[i].size() != 2)
            return fail(where + " key " + std::to_string(i) + " is not [life, value]");
        float life = TRY(number(v[i][0], where, 0, 1));
        if (life < last)
            return fail(where + " keys go back in life");
        last = life;
        out.push_back(v[i]);
    }
    return out;
}

Result<LifeCurve> curve(json const& v, std::string const& where)
{
    LifeCurve c;
    // Life can be read without another check because keys() has already accepted it as a number
    // from 0 to 1. Only the value still needs one.
    for (auto const& k : TRY(keys(v, where)))
        c.keys.emplace_back(k[0].get<float>(), TRY(number(k[1], where)));
    return c;
}

Result<LifeGradient> gradient(json const& v, std::string const& where)
{
    LifeGradient g;
    for (auto const& k : TRY(keys(v, where)))
        g.keys.emplace_back(k[0].get<float>(), TRY(colour(k[1], where)));
    return g;
}

// Maps a string to an enum value by exact, case-sensitive match. A value that is not a string gets
// the same error as an unknown name, and the message lists the accepted names, for example "point,
// circle, box".
template<typename E>
Result<E> choice(json const& v, std::string const& where, std::initializer_list<std::pair<char const*, E>> options)
{
    if (v.is_string()) {
        for (auto const& [name, value] : options)
            if (v.get<std::string>() == name)
                return value;
    }
    std::string names;
    for (auto const& [name, value] : options)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return fail(where + " is not one of " + names);
}

// One branch per member name, each with its own limits. A new setting needs a branch here, or
// documents that use it are refused as having an unknown member.
Result<void> read_member(ParticleSettings& s, std::string const& key, json const& v, ui::SpriteAtlas const* atlas)
{
    std::string w = q(key);
    if (key == "duration")
        s.duration = TRY(number(v, w, 0.01f, 3600));
    else if (key == "looping")
        s.looping = TRY(boolean(v, w));
    else if (key == "start_delay")
        s.start_delay = TRY(number(v, w, 0, 3600));
    else if (key == "play_on_awake")
        s.play_on_awake = TRY(boolean(v, w));
    else if (key == "start_lifetime") {
        s.start_lifetime = TRY(range(v, w));
        if (s.start_lifetime.min < 0 || s.start_lifetime.max > 3600)
            return fail(w + " lies outside 0..3600 s");
    } else if (key == "start_speed")
        s.start_speed = TRY(range(v, w));
    else if (key == "start_size")
        s.start_size = TRY(range(v, w));
    else if (key == "start_rotation")
        s.start_rotation = TRY(range(v, w));
    else if (key == "angular_speed")
        s.angular_speed = TRY(range(v, w));
    else if (key == "start_color")
        s.start_color = TRY(colour_range(v, w));
    else if (key == "gravity") {
        if (!v.is_array() || v.size() < 2 || v.size() > 3)
            return fail(w + " is not [x, y] or [x, y, z]");
        // z is optional and becomes 0 for a two-element array.
        s.gravity = {TRY(number(v[0], w)), TRY(number(v[1], w)), v.size() == 3 ? TRY(number(v[2], w)) : 0.0f};
    } else if (key == "rate_over_time")
        s.rate_over_time = TRY(number(v, w, 0, 100000));
    else if (key == "bursts") {
        // Shares the limit on curve keys. The message spells out 256, so it has to be changed
        // together with kMaxKeys.
        if (!v.is_array() || v.size() > EffectReader::kMaxKeys)
            return fail(w + " is not a list of at most 256 bursts");
        for (auto const& b : v) {
            if (!b.is_object())
                return fail(w + " holds a burst that is not an object");
            // Members a burst leaves out keep the defaults of ParticleBurst. Count and cycles are
            // cut to whole numbers, so 2.9 becomes 2.
            ParticleBurst burst;
            for (auto const& [bk, bv] : b.items()) {
                // Names both levels, so a bad count is reported as "bursts" "count" is out of
                // range.
                std::string bw = w + " " + q(bk);
                if (bk == "time")
                    burst.time = TRY(number(bv, bw, 0, 3600));
                else if (bk == "count")
                    burst.count = int(TRY(number(bv, bw, 0, float(EffectReader::kMaxParticles))));
                else if (bk == "cycles")
                    burst.cycles = int(TRY(number(bv, bw, 1, 1000)));
                else if (bk == "interval")
                    burst.interval = TRY(number(bv, bw, 0.001f, 3600));
                else
                    return fail("unknown member " + bw);
            }
            s.bursts.push_back(burst);
        }
    } else if (key == "max_particles")
        s.max_particles = int(TRY(number(v, w, 0, float(EffectReader::kMaxParticles))));
    else if (key == "shape")
        s.shape = TRY(choice<ParticleShape>(
            v, w, {{"point", ParticleShape::Point}, {"circle", ParticleShape::Circle}, {"box", ParticleShape::Box}}));
    else if (key == "radius")
        s.radius = TRY(number(v, w, 0));
    else if (key == "box_size") {
        if (!v.is_array() || v.size() != 2)
            return fail(w + " is not [width, height]");
        s.box_size = {TRY(number(v[0], w, 0)), TRY(number(v[1], w, 0))};
    } else if (key == "emit_from_edge")
        s.emit_from_edge = TRY(boolean(v, w));
    else if (key == "direction_mode")
        s.direction_mode =
            TRY(choice<EmitDirection>(v, w, {{"fixed", EmitDirection::Fixed}, {"outward", EmitDirection::Outward}}));
    else if (key == "direction")
        s.direction = TRY(number(v, w));
    else if (key == "spread")
        s.spread = TRY(number(v, w, 0, 360));
    else if (key == "size_over_life")
        s.size_over_life = TRY(curve(v, w));
    else if (key == "color_over_life")
        s.color_over_life = TRY(gradient(v, w));
    else if (key == "alpha_over_life")
        s.alpha_over_life = TRY(curve(v, w));
    else if (key == "rotation_over_life")
        s.rotation_over_life = TRY(curve(v, w));
    else if (key == "simulation_space")
        s.simulation_space = TRY(choice<SimulationSpace>(v, w,
                                                         {{"local", SimulationSpace::Local},
                                                          {"world", SimulationSpace::World},
                                                          {"custom", SimulationSpace::Custom}}));
    else if (key == "use_unscaled_time")
        s.use_unscaled_time = TRY(boolean(v, w));
    else if (key == "sprite") {
        if (!v.is_string() || v.get<std::string>().empty())
            return fail(w + " is not a sprite name");
        // Without an atlas every sprite name is an error. The name is checked with contains()
        // first, so get() is asked only for sprites the atlas holds.
        if (!atlas || !atlas->contains(v.get<std::string>()))
            return fail(w + " names " + q(v.get<std::string>()) + ", which the sprite sheet does not hold");
        // Stores the sprite itself, so the name is not kept in the settings.
        s.sprite = atlas->get(v.get<std::string>());
    } else if (key == "blend")
        s.blend = TRY(choice<BlendMode>(v, w, {{"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}}));
    else if (key != "note")
        return fail("unknown member " + w);
    return {};
}

} // namespace

Result<ParticleSettings> EffectReader::read(std::string_view text, ui::SpriteAtlas const* atlas)
{
    // Tested before parsing, so an oversized text never reaches the parser. The message states the
    // limit in words and must follow kMaxBytes.
    if (text.size() > kMaxBytes)
        return fail("the document is larger than 256 KiB");
    auto parsed = parse_json<json>(text, 8);
    if (parsed.is_error())
        return fail(parsed.error().message);
    json const& doc = *parsed;
    if (!doc.is_object())
        return fail("the document is not a JSON object");
    // Filled locally and returned only after the last member is accepted, so a caller never sees
    // half-read settings.
    ParticleSettings settings;
    // Members are taken in document order, because the JSON type used here is the ordered one. The
    // first bad member in the text is therefore the one reported.
    for (auto const& [key, value] : doc.items())
        TRY(read_member(settings, key, value, atlas));
    return settings;
}

Result<ParticleSettings> EffectReader::read_file(std::filesystem::path const& path, ui::SpriteAtlas const* atlas)
{
    // The file is loaded whole, and the size limit applies afterwards in read(). Only a failure to
    // read mentions the path; an error in the content comes back without it, so a caller that
    // loads several effects has to add the file name itself.
    auto text = read_text_file(path);
    if (text.is_error())
        return fail("cannot read " + path.string() + ": " + text.error().message);
    return read(*text, atlas);
}

} // namespace engine::anim
