// The skeleton JSON reader.
//
// [SECTION] Field helpers
// [SECTION] Bones
// [SECTION] Slots, skins and events
// [SECTION] Animations
// [SECTION] Entry points

#include "engine/anim/SkeletonReader.h"

#include "engine/core/Json.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::anim {

namespace {

using json = nlohmann::ordered_json;
using L = SkeletonLimits;

Error fail(std::string const& what) { return make_error("Skeleton: " + what); }

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// [SECTION] Field helpers

struct Reader {
    SkeletonData& data;
    // Running total of keys over all timelines, draw orders and events read so far; key_list()
    // adds to it and checks it.
    size_t keys = 0;
    // Maps each name to its position in data.attachment_names. intern() is the one place that adds
    // to either, which keeps them in step.
    std::unordered_map<std::string, int> names; // attachment names
    // Name lookups in constant time: a large file must not cost quadratic time.
    std::unordered_map<std::string, int> bone_index, slot_index, event_index;

    // Uses find() because operator[] would insert a missing name with index 0, which is a valid
    // index.
    static int lookup(std::unordered_map<std::string, int> const& index, std::string const& name)
    {
        auto it = index.find(name);
        return it == index.end() ? -1 : it->second;
    }
    int find_bone(std::string const& name) const { return lookup(bone_index, name); }
    int find_slot(std::string const& name) const { return lookup(slot_index, name); }

    // A member of `obj` that is absent or null reads `fallback`.
    Result<float> number(json const& obj, char const* key, float fallback, std::string const& where,
                         float lo = -L::kMaxMagnitude, float hi = L::kMaxMagnitude)
    {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null())
            return fallback;
        if (!it->is_number())
            return fail(in_quotes(key) + " of " + where + " is not a number");
        double v = it->get<double>();
        // NaN compares false with both limits, so the range test below would let it through
        // without this check.
        if (!std::isfinite(v))
            return fail(in_quotes(key) + " of " + where + " is not finite");
        // The comparison is made on the double, before narrowing. With a lower limit of 0, a value
        // of -1e-60 is refused here, while as a float it would round to zero and pass.
        if (v < lo || v > hi)
            return fail(in_quotes(key) + " of " + where + " is out of range");
        return float(v);
    }

    Result<int> integer(json const& obj, char const* key, std::string const& where)
    {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null())
            return 0;
        // A number written as 3.0 is held as floating point and is refused too; nothing is
        // rounded.
        if (!it->is_number_integer())
            return fail(in_quotes(key) + " of " + where + " is not an integer");
        // Unsigned values are compared as unsigned first: 2^63 read as int64_t would come out
        // negative and be judged by the wrong limit. Once the check has passed, the value fits
        // both int64_t and int, so the conversions below lose nothing.
        if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(INT32_MAX)
                                     : (it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX))
            return fail(in_quotes(key) + " of " + where + " is out of range");
        return int(it->get<int64_t>());
    }

    // Absent or null: `fallback` (with `present` false).
    Result<std::string> text(json const& obj, char const* key, std::string const& where, bool* present = nullptr,
                             size_t max_length = L::kMaxNameLength)
    {
        auto it = obj.find(key);
        // An absent member and an empty string both come back as an empty string, and this flag is
        // how a caller tells them apart. It is set before the type check, so it is true for a
        // member of the wrong type as well.
        if (present)
            *present = it != obj.end() && !it->is_null();
        if (it == obj.end() || it->is_null())
            return std::string();
        if (!it->is_string())
            return fail(in_quotes(key) + " of " + where + " is not a string");
        auto const& s = it->get_ref<std::string const&>();
        // The length is counted in bytes, so a name with multi-byte UTF-8 characters reaches the
        // limit with fewer characters.
        if (s.size() > max_length)
            return fail(in_quotes(key) + " of " + where + " is too long");
        return s;
    }

    Result<std::string> name_of(json const& obj, std::string const& where)
    {
        // Callers go on to read other members of the same item and rely on this object check
        // instead of repeating it.
        if (!obj.is_object())
            return fail(where + " is not an object");
        bool present = false;
        std::string name = TRY(text(obj, "name", where, &present));
        if (!present || name.empty())
            return fail(where + " has no name");
        return name;
    }

    Result<Color> color(json const& obj, char const* key, Color fallback, std::string const& where)
    {
        bool present = false;
        std::string hex = TRY(text(obj, key, where, &present));
        if (!present)
            return fallback;
        if (hex.size() != 6 && hex.size() != 8)
            return fail(in_quotes(key) + " of " + where + " is not RRGGBB or RRGGBBAA");
        // Alpha starts at 255, so a six-digit colour, which never writes the fourth byte, comes
        // out opaque.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); ++i) {
            char c = hex[i];
            int v = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (v < 0)
                return fail(in_quotes(key) + " of " + where + " is not RRGGBB or RRGGBBAA");
            // The first digit of a pair multiplies the byte by 0 and the second by 16: for "8F"
            // the byte becomes 8, then 8 x 16 + 15 = 143. The multiplication by 0 matters for
            // alpha, whose 255 has to be cleared before its first digit is added.
            bytes[i / 2] = uint8_t(bytes[i / 2] * (i % 2 ? 16 : 0) + v);
        }
        return Color::from_bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }

    // An array member with at most `max` items; absent reads as empty.
    Result<json const*> array(json const& obj, char const* key, size_t max, std::string const& where)
    {
        // The result points either into the parsed document or at this static value, so a caller
        // can keep it for as long as the document lives. A local empty array would be gone on
        // return.
        static json const s_empty = json::array();
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null())
            return &s_empty;
        if (!it->is_array())
            return fail(in_quotes(key) + " of " + where + " is not an array");
        if (it->size() > max)
            return fail(where + " has more than " + std::to_string(max) + " " + key);
        return &*it;
    }

    Result<json const*> object(json const& obj, char const* key, size_t max, std::string const& where)
    {
        // Works as array() does, for members. With ordered_json the items come in file order, so
        // indices handed out while walking an object follow the file as well.
        static json const s_empty = json::object();
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null())
            return &s_empty;
        if (!it->is_object())
            return fail(in_quotes(key) + " of " + where + " is not an object");
        if (it->size() > max)
            return fail(where + " has more than " + std::to_string(max) + " " + key);
        return &*it;
    }

    int intern(std::string const& name)
    {
        // The proposed index is the current length of the list and takes effect only if the name
        // is new. Interning "hat", "sword", "hat" gives 0, 1, 0.
        auto [it, added] = names.emplace(name, int(data.attachment_names.size()));
        if (added)
            data.attachment_names.push_back(name);
        return it->second;
    }

    // [SECTION] Bones

    Result<void> read_bones(json const& root)
    {
        json const& list = *TRY(array(root, "bones", L::kMaxBones, "the file"));
        if (list.empty())
            return fail("the file has no bones");
        // Parent names are only collected in the first loop and resolved in the second, when each
        // bone has its index. The list runs parallel to data.bones, with an empty string for a
        // bone that names no parent.
        std::vector<std::string> parents;
        for (size_t i = 0; i < list.size(); ++i) {
            json const& b = list[i];
            BoneData bone;
            bone.name = TRY(name_of(b, "bone " + std::to_string(i)));
            // The map stores the position the bone is about to take in data.bones. emplace()
            // leaves an existing entry alone and reports it, which is how a repeated name is
            // noticed.
            if (!bone_index.emplace(bone.name, int(i)).second)
                return fail("bone " + in_quotes(bone.name) + " is listed twice");
            std::string where = "bone " + in_quotes(bone.name);
            bone.index = int(i);
            parents.push_back(TRY(text(b, "parent", where)));
            // The last argument raises the lower limit from the negative default to 0, so a
            // negative length is an error.
            bone.length = TRY(number(b, "length", 0, where, 0));
            bone.x = TRY(number(b, "x", 0, where));
            bone.y = TRY(number(b, "y", 0, where));
            bone.rotation = TRY(number(b, "rotation", 0, where));
            bone.scale_x = TRY(number(b, "scaleX", 1, where));
            bone.scale_y = TRY(number(b, "scaleY", 1, where));
            bone.shear_x = TRY(number(b, "shearX", 0, where));
            bone.shear_y = TRY(number(b, "shearY", 0, where));
            data.bones.push_back(std::move(bone));
        }
        for (size_t i = 0; i < parents.size(); ++i) {
            // A bone without a parent keeps the default -1, which marks it as a root. More than
            // one root is accepted.
            if (parents[i].empty())
                continue;
            int p = find_bone(parents[i]);
            if (p < 0)
                return fail("bone " + in_quotes(data.bones[i].name) + " names an unknown parent "
                            + in_quotes(parents[i]));
            data.bones[i].parent = p;
        }
        // Depth by walking up; a walk longer than the bone count went round a cycle.
        std::vector<int> depth(data.bones.size());
        // A root has depth 0 and a child one more than its parent, so the chain hip, leg, foot
        // gets 0, 1, 2. Without a cycle a walk takes at most one step fewer than there are bones.
        // The step count also ends the loop, which would otherwise never finish on a cycle.
        for (size_t i = 0; i < data.bones.size(); ++i) {
            int d = 0;
            for (int p = data.bones[i].parent; p >= 0; p = data.bones[size_t(p)].parent) {
                if (++d > int(data.bones.size()))
                    return fail("bone " + in_quotes(data.bones[i].name) + " is its own ancestor");
            }
            depth[i] = d;
        }
        data.bone_order.resize(data.bones.size());
        for (size_t i = 0; i < data.bones.size(); ++i)
            data.bone_order[i] = int(i);
        // A child is one deeper than its parent, so sorting by depth places parents first. If
        // foot, leg and hip are listed in that order with depths 2, 1 and 0, the result is 2, 1,
        // 0. The stable sort keeps file order among bones of equal depth, so the same file gives
        // the same order each time.
        std::stable_sort(data.bone_order.begin(), data.bone_order.end(),
                         [&](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
        return {};
    }

    // [SECTION] Slots, skins and events

    Result<void> read_slots(json const& root, std::vector<std::string>& setup_attachments)
    {
        json const& list = *TRY(array(root, "slots", L::kMaxSlots, "the file"));
        for (size_t i = 0; i < list.size(); ++i) {
            json const& s = list[i];
            SlotData slot;
            slot.name = TRY(name_of(s, "slot " + std::to_string(i)));
            if (!slot_index.emplace(slot.name, int(i)).second)
                return fail("slot " + in_quotes(slot.name) + " is listed twice");
            std::string where = "slot " + in_quotes(slot.name);
            slot.index = int(i);
            bool has_bone = false;
            std::string bone = TRY(text(s, "bone", where, &has_bone));
            // Resolved at once, so read_bones() must have filled the index before. A slot has no
            // counterpart to a root bone: a missing or unknown bone is an error.
            slot.bone = find_bone(bone);
            if (!has_bone || slot.bone < 0)
                return fail(where + " names an unknown bone " + in_quotes(bone));
            slot.color = TRY(color(s, "color", Color::white(), where));
            // Only the name is kept here, because the skins that define attachments are read after
            // the slots. One entry is pushed per slot, empty for none, so positions match
            // data.slots when resolve_setup_attachments() uses them.
            setup_attachments.push_back(TRY(text(s, "attachment", where)));
            data.slots.push_back(std::move(slot));
        }
        return {};
    }

    Result<void> read_skins(json const& root)
    {
        json const& list = *TRY(array(root, "skins", L::kMaxSkins, "the file"));
        for (size_t i = 0; i < list.size(); ++i) {
            json const& s = list[i];
            Skin skin;
            skin.name = TRY(name_of(s, "skin " + std::to_string(i)));
            // The skin being read is not in data.skins yet, so a match here is an earlier one. The
            // search is linear, but kMaxSkins bounds the list.
            if (data.find_skin(skin.name) >= 0)
                return fail("skin " + in_quotes(skin.name) + " is listed twice");
            std::string where = "skin " + in_quotes(skin.name);
            json const& slots = *TRY(object(s, "attachments", L::kMaxSlots, where));
            // Members nest as slot name, then attachment name, then the values of the region. The
            // same attachment name can occur under several slots and skins; it is interned once,
            // while each occurrence gets an attachment of its own.
            for (auto const& [slot_name, entries] : slots.items()) {
                int slot = find_slot(slot_name);
                if (slot < 0)
                    return fail(where + " names an unknown slot " + in_quotes(slot_name));
                if (!entries.is_object())
                    return fail(where + " slot " + in_quotes(slot_name) + " is not an object");
                for (auto const& [attachment_name, a] : entries.items()) {
                    // object() limits the slots of one skin only, so the total over all skins is
                    // checked before each addition.
                    if (data.attachments.size() >= L::kMaxAttachments)
                        return fail("the file has more than " + std::to_string(L::kMaxAttachments) + " attachments");
                    // These names are object keys and do not pass through text(), so its length
                    // limit is repeated here. An empty name could not be used as a set-up
                    // attachment, where empty means none.
                    if (attachment_name.empty() || attachment_name.size() > L::kMaxNameLength)
                        return fail(where + " slot " + in_quotes(slot_name)
                                    + " has an attachment without a usable name");
                    std::string at = where + " attachment " + in_quotes(attachment_name);
                    if (!a.is_object())
                        return fail(at + " is not an object");
                    bool typed = false;
                    std::string type = TRY(text(a, "type", at, &typed));
                    // An attachment without a type counts as a region; an explicit type has to say
                    // so.
                    if (typed && type != "region")
                        return fail(at + " has type " + in_quotes(type) + "; only \"region\" is supported");
                    RegionAttachment r;
                    r.name = attachment_name;
                    bool has_region = false;
                    r.region = TRY(text(a, "region", at, &has_region));
                    // The attachment's own name serves as the sprite name when no region is given,
                    // so several skins can share an attachment name and still set different
                    // sprites through the region member.
                    if (!has_region)
                        r.region = attachment_name;
                    r.x = TRY(number(a, "x", 0, at));
                    r.y = TRY(number(a, "y", 0, at));
                    r.rotation = TRY(number(a, "rotation", 0, at));
                    r.scale_x = TRY(number(a, "scaleX", 1, at));
                    r.scale_y = TRY(number(a, "scaleY", 1, at));
                    // number() reads a missing member as its fallback, here 0, which would give a
                    // quad without area. Looking for both members first makes the omission an
                    // error.
                    if (a.find("width") == a.end() || a.find("height") == a.end())
                        return fail(at + " needs a width and a height");
                    r.width = TRY(number(a, "width", 0, at, 0));
                    r.height = TRY(number(a, "height", 0, at, 0));
                    r.color = TRY(color(a, "color", Color::white(), at));
                    // Has to follow the reading of position, rotation, scale and size. Drawing
                    // uses only the finished corners, not those values.
                    r.update_corners();
                    // The size before the push_back is the index the attachment will have: with
                    // two stored already, this one becomes 2. Swapping the two statements would
                    // make the entry point one too far.
                    skin.entries[Skin::key(slot, intern(attachment_name))] = int(data.attachments.size());
                    data.attachments.push_back(std::move(r));
                }
            }
            // Here too the size is read before the push, so it equals the position the skin is
            // about to take.
            if (skin.name == "default")
                data.default_skin = int(data.skins.size());
            data.skins.push_back(std::move(skin));
        }
        return {};
    }

    // An attachment name a slot may show: some skin has it for that slot.
    Result<int> attachment_for_slot(int slot, std::string const& name, std::string const& where)
    {
        // Looks the name up without interning it, so a misspelt name fails instead of joining the
        // list. What comes back is the index of the name, not of an attachment: which attachment
        // it stands for depends on the skin active at run time.
        auto it = names.find(name);
        if (it != names.end()) {
            for (Skin const& skin : data.skins) {
                if (skin.find(slot, it->second) >= 0)
                    return it->second;
            }
        }
        return fail(where + " names an attachment " + in_quotes(name) + " that no skin has for slot "
                    + in_quotes(data.slots[size_t(slot)].name));
    }

    Result<void> resolve_setup_attachments(std::vector<std::string> const& setup)
    {
        // Needs the skins complete, since a name is accepted if any of them has it for the slot.
        // Slots with an empty entry keep their default of -1.
        for (size_t i = 0; i < setup.size(); ++i) {
            if (!setup[i].empty())
                data.slots[i].attachment =
                    TRY(attachment_for_slot(int(i), setup[i], "slot " + in_quotes(data.slots[i].name)));
        }
        return {};
    }

    Result<void> read_events(json const& root)
    {
        json const& events = *TRY(object(root, "events", L::kMaxEvents, "the file"));
        for (auto const& [name, e] : events.items()) {
            std::string where = "event " + in_quotes(name);
            if (name.empty() || name.size() > L::kMaxNameLength)
                return fail("an event has no usable name");
            if (!e.is_object())
                return fail(where + " is not an object");
            // Stored before the push_back below, so it equals the event's position in data.events.
            // read_event_keys() uses it to reach the default values.
            event_index.emplace(name, int(data.events.size()));
            EventData ev;
            ev.name = name;
            ev.int_value = TRY(integer(e, "int", where));
            ev.float_value = TRY(number(e, "float", 0, where));
            // Event strings have a limit of their own, 4096 bytes, instead of the one for names.
            ev.string_value = TRY(text(e, "string", where, nullptr, 4096));
            data.events.push_back(std::move(ev));
        }
        return {};
    }

    // [SECTION] Animations

    Result<json const*> key_list(json const& obj, char const* key, std::string const& where)
    {
        json const& list = *TRY(array(obj, key, L::kMaxKeys, where));
        // array() bounds a single list, but many timelines could still add up to far more, so the
        // total for the file is held to the same limit.
        keys += list.size();
        if (keys > L::kMaxKeys)
            return fail("the file has more than " + std::to_string(L::kMaxKeys) + " keys");
        return &list;
    }

    // The time of key `i`, not before the previous key's.
    Result<float> key_time(json const& k, std::vector<float> const& times, std::string const& where)
    {
        if (!k.is_object())
            return fail(where + " is not an object");
        float t = TRY(number(k, "time", 0, where, 0, L::kMaxTime));
        // Equal times are accepted: after 0.5, another 0.5 passes and 0.4 fails. Because times
        // never decrease, callers can take the last one as the end of the timeline. A key without
        // a time reads 0, so it passes only while the keys ahead of it are at 0 too.
        if (!times.empty() && t < times.back())
            return fail(where + " comes before the key ahead of it");
        return t;
    }

    Result<Curve> curve(json const& k, std::string const& where)
    {
        auto it = k.find("curve");
        if (it == k.end() || it->is_null())
            return Curve::linear();
        if (it->is_string()) {
            auto const& s = it->get_ref<std::string const&>();
            if (s == "linear")
                return Curve::linear();
            if (s == "stepped")
                return Curve::stepped();
            // At most 32 bytes of the unknown word are quoted, which keeps the message short
            // whatever the string holds.
            return fail(where + " curve " + in_quotes(s.substr(0, 32)) + " is not linear, stepped or four numbers");
        }
        if (!it->is_array() || it->size() != 4)
            return fail(where + " curve is not linear, stepped or four numbers");
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            json const& v = (*it)[i];
            if (!v.is_number() || !std::isfinite(v.get<double>()))
                return fail(where + " curve has a value that is not a finite number");
            c[i] = float(v.get<double>());
        }
        // The numbers are two control points, time then value. Keeping both times within 0..1
        // means the curve never runs backwards in time, so each moment has one value. Values may
        // overshoot: 0.3, -0.5, 0.7, 1.5 is accepted.
        if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1)
            return fail(where + " curve has a control point outside 0..1 in time");
        if (std::abs(c[1]) > 100 || std::abs(c[3]) > 100)
            return fail(where + " curve has a control point out of range");
        return Curve::bezier(c[0], c[1], c[2], c[3]);
    }

    Result<void> read_bone_timeline(Animation& anim, int bone, BoneProperty property, json const& list,
                                    std::string const& where)
    {
        // A kind the bone does not animate arrives as an empty list and adds no timeline. Past
        // this point there is at least one key, which times.back() below requires.
        if (list.empty())
            return {};
        BoneTimeline tl;
        tl.bone = bone;
        tl.property = property;
        // A missing axis takes the value that changes nothing, 1 for scale and 0 otherwise, so a
        // scale key with only x = 2 reads as (2, 1).
        float fallback = property == BoneProperty::Scale ? 1.0f : 0.0f;
        for (size_t i = 0; i < list.size(); ++i) {
            json const& k = list[i];
            std::string at = where + " key " + std::to_string(i);
            float t = TRY(key_time(k, tl.keys.times, at));
            Vec2 v;
            if (property == BoneProperty::Rotate) {
                // A rotation is a single number and travels in x, so all four kinds can share one
                // list of Vec2 values.
                v.x = TRY(number(k, "value", 0, at));
            } else {
                v.x = TRY(number(k, "x", fallback, at));
                v.y = TRY(number(k, "y", fallback, at));
            }
            // Pushed after key_time() has compared it with the key before. Times, curves and
            // values each grow by one per key, so one index reads all three.
            tl.keys.times.push_back(t);
            tl.keys.curves.push_back(TRY(curve(k, at)));
            tl.values.push_back(v);
        }
        // The animation lasts until the latest final key of all its timelines: with ends at 1.5
        // and 2.0 it is 2.0.
        anim.duration = std::max(anim.duration, tl.keys.times.back());
        anim.bones.push_back(std::move(tl));
        return {};
    }

    Result<void> read_slot_timelines(Animation& anim, int slot, json const& timelines, std::string const& where)
    {
        if (!timelines.is_object())
            return fail(where + " is not an object");
        json const& colors = *TRY(key_list(timelines, "color", where));
        if (!colors.empty()) {
            ColorTimeline tl;
            tl.slot = slot;
            for (size_t i = 0; i < colors.size(); ++i) {
                std::string at = where + " color key " + std::to_string(i);
                float t = TRY(key_time(colors[i], tl.keys.times, at));
                tl.keys.times.push_back(t);
                tl.keys.curves.push_back(TRY(curve(colors[i], at)));
                // A key without a colour reads as white, not as the slot's set-up colour.
                tl.values.push_back(TRY(color(colors[i], "color", Color::white(), at)));
            }
            anim.duration = std::max(anim.duration, tl.keys.times.back());
            anim.colors.push_back(std::move(tl));
        }
        json const& attachments = *TRY(key_list(timelines, "attachment", where));
        if (!attachments.empty()) {
            AttachmentTimeline tl;
            tl.slot = slot;
            for (size_t i = 0; i < attachments.size(); ++i) {
                std::string at = where + " attachment key " + std::to_string(i);
                float t = TRY(key_time(attachments[i], tl.times, at));
                bool present = false;
                std::string name = TRY(text(attachments[i], "name", at, &present));
                tl.times.push_back(t);
                // A key without a name stores -1, for no attachment. An empty string counts as
                // present and fails the lookup, since read_skins() accepts no empty names.
                tl.names.push_back(present ? TRY(attachment_for_slot(slot, name, at)) : -1);
            }
            anim.duration = std::max(anim.duration, tl.times.back());
            anim.attachments.push_back(std::move(tl));
        }
        return {};
    }

    Result<void> read_draw_order(Animation& anim, json const& list, std::string const& where)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            json const& k = list[i];
            std::string at = where + " draw order key " + std::to_string(i);
            float t = TRY(key_time(k, anim.draw_order.times, at));
            // Stays empty when the key gives no order. A stored order is therefore either empty or
            // holds each slot index once, and readers can index slots with it unchecked.
            std::vector<int> order;
            auto it = k.find("order");
            if (it != k.end() && !it->is_null()) {
                if (!it->is_array() || it->size() != data.slots.size())
                    return fail(at + " does not list every slot once");
                // Equal length without repeats means that no slot is left out. For slots a, b, c
                // the list c, a, b becomes 2, 0, 1, while c, a, a fails at the second a.
                std::vector<bool> seen(data.slots.size());
                for (json const& name : *it) {
                    int slot = name.is_string() ? find_slot(name.get_ref<std::string const&>()) : -1;
                    if (slot < 0 || seen[size_t(slot)])
                        return fail(at + " does not list every slot once");
                    seen[size_t(slot)] = true;
                    order.push_back(slot);
                }
            }
            anim.draw_order.times.push_back(t);
            anim.draw_order.orders.push_back(std::move(order));
        }
        if (!list.empty())
            anim.duration = std::max(anim.duration, anim.draw_order.times.back());
        return {};
    }

    Result<void> read_event_keys(Animation& anim, json const& list, std::string const& where)
    {
        // Events hold their times one by one, so a separate list is kept for key_time() to compare
        // against.
        std::vector<float> times;
        for (size_t i = 0; i < list.size(); ++i) {
            json const& k = list[i];
            std::string at = where + " event key " + std::to_string(i);
            float t = TRY(key_time(k, times, at));
            bool present = false;
            std::string name = TRY(text(k, "name", at, &present));
            int e = lookup(event_index, name);
            if (e < 0)
                return fail(at + " names an unknown event " + in_quotes(name));
            EventData const& d = data.events[size_t(e)];
            Event ev;
            // Points straight into data.events. That vector has to be complete before animations
            // are read and must not grow afterwards, as a reallocation would leave the pointer
            // dangling.
            ev.data = &d;
            ev.time = t;
            // integer() takes no fallback and turns a missing member into 0, so the event's
            // default is chosen here when the key gives no value.
            ev.int_value = k.contains("int") ? TRY(integer(k, "int", at)) : d.int_value;
            ev.float_value = TRY(number(k, "float", d.float_value, at));
            bool has_string = false;
            std::string s = TRY(text(k, "string", at, &has_string, 4096));
            // Testing the flag and not the text lets a key replace a default string with an empty
            // one.
            ev.string_value = has_string ? s : d.string_value;
            times.push_back(t);
            anim.events.push_back(std::move(ev));
        }
        if (!times.empty())
            anim.duration = std::max(anim.duration, times.back());
        return {};
    }

    Result<void> read_animations(json const& root)
    {
        json const& animations = *TRY(object(root, "animations", L::kMaxAnimations, "the file"));
        data.animations.reserve(animations.size());
        for (auto const& [name, a] : animations.items()) {
            if (name.empty() || name.size() > L::kMaxNameLength)
                return fail("an animation has no usable name");
            std::string where = "animation " + in_quotes(name);
            if (!a.is_object())
                return fail(where + " is not an object");
            Animation anim;
            anim.name = name;
            json const& bones = *TRY(object(a, "bones", L::kMaxBones, where));
            for (auto const& [bone_name, timelines] : bones.items()) {
                int bone = find_bone(bone_name);
                if (bone < 0)
                    return fail(where + " names an unknown bone " + in_quotes(bone_name));
                std::string at = where + " bone " + in_quotes(bone_name);
                if (!timelines.is_object())
                    return fail(at + " is not an object");
                // The known kinds are looked up by name instead of walking the members, so the
                // timelines of a bone come in this order however the file lists them, and other
                // members are ignored.
                static constexpr std::pair<char const*, BoneProperty> kKinds[] = {
                    {"rotate", BoneProperty::Rotate},
                    {"translate", BoneProperty::Translate},
                    {"scale", BoneProperty::Scale},
                    {"shear", BoneProperty::Shear},
                };
                for (auto const& [key, property] : kKinds) {
                    json const& list = *TRY(key_list(timelines, key, at));
                    TRY(read_bone_timeline(anim, bone, property, list, at + " " + key));
                }
            }
            json const& slots = *TRY(object(a, "slots", L::kMaxSlots, where));
            for (auto const& [slot_name, timelines] : slots.items()) {
                int slot = find_slot(slot_name);
                if (slot < 0)
                    return fail(where + " names an unknown slot " + in_quotes(slot_name));
                TRY(read_slot_timelines(anim, slot, timelines, where + " slot " + in_quotes(slot_name)));
            }
            // Draw order and events belong to the animation as a whole. Either may be absent: the
            // list is then empty and leaves the duration alone.
            TRY(read_draw_order(anim, *TRY(key_list(a, "drawOrder", where)), where));
            TRY(read_event_keys(anim, *TRY(key_list(a, "events", where)), where));
            data.animations.push_back(std::move(anim));
        }
        return {};
    }

    Result<void> read_header(json const& root)
    {
        // The header is optional. Without it the name is empty and the bounds have no size, in
        // which case SkeletonGraphic skips fitting and uses its own scale.
        json const& header = *TRY(object(root, "skeleton", 16, "the file"));
        data.name = TRY(text(header, "name", "the header"));
        data.bounds.x = TRY(number(header, "x", 0, "the header"));
        data.bounds.y = TRY(number(header, "y", 0, "the header"));
        data.bounds.width = TRY(number(header, "width", 0, "the header", 0));
        data.bounds.height = TRY(number(header, "height", 0, "the header", 0));
        return {};
    }
};

} // namespace

// [SECTION] Entry points

Result<std::shared_ptr<SkeletonData const>> SkeletonReader::read(std::string_view text)
{
    // Checked before parsing, so an oversized text costs no parse time or memory. The shift turns
    // bytes into MiB for the message: 3145728 becomes 3.
    if (text.size() > L::kMaxBytes)
        return fail("the file is larger than " + std::to_string(L::kMaxBytes >> 20) + " MiB");
    auto parsed = parse_json<json>(text, L::kMaxDepth);
    if (parsed.is_error())
        return fail(parsed.error().message);
    json root = parsed.release_value();
    if (!root.is_object())
        return fail("the document is not a JSON object");

    auto data = std::make_shared<SkeletonData>();
    // The order of the calls below is fixed by what refers to what: slots name bones, skins name
    // slots, set-up attachments need the skins, and animations need all of these and the events.
    // The reader fills the data through a reference, so after an error the half-built object is
    // released when the function returns.
    Reader reader{*data};
    TRY(reader.read_header(root));
    TRY(reader.read_bones(root));
    std::vector<std::string> setup_attachments;
    TRY(reader.read_slots(root, setup_attachments));
    TRY(reader.read_skins(root));
    TRY(reader.resolve_setup_attachments(setup_attachments));
    TRY(reader.read_events(root));
    TRY(reader.read_animations(root));
    // Handed out as const only now that everything is read, since many skeletons may share it and
    // hold pointers into its arrays.
    return std::shared_ptr<SkeletonData const>(std::move(data));
}

Result<std::shared_ptr<SkeletonData const>> SkeletonReader::read_file(std::filesystem::path const& path)
{
    auto text = read_text_file(path);
    // The path is added here because read() sees only text and cannot name the file.
    if (text.is_error())
        return fail("cannot read " + path.string() + ": " + text.error().message);
    return read(text.value());
}

} // namespace engine::anim
