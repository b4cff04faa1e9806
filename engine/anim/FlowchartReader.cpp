/*
 * Turns the JSON text of a flowchart into FlowchartData, or into an error that says where the
 * first problem is. read_flowchart checks the document's size and outer fields, then fills in the
 * variables, then the block names, and only then the commands. That order matters, because
 * CommandReader looks up variables and jump targets in the same half-built data. Errors travel up
 * through TRY, so a caller gets a complete flowchart or none. The name functions at the top serve
 * both the messages and the parsing.
 */
#include "engine/anim/FlowchartReader.h"

#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <optional>

namespace engine::anim {

using json = nlohmann::ordered_json;

// These texts are also the spellings a document uses, as command_kind searches them. Changing one
// changes the format.
char const* command_name(FlowchartCommandKind kind)
{
    switch (kind) {
    case FlowchartCommandKind::Say:
        return "say";
    case FlowchartCommandKind::Show:
        return "show";
    case FlowchartCommandKind::Hide:
        return "hide";
    case FlowchartCommandKind::Wait:
        return "wait";
    case FlowchartCommandKind::Tap:
        return "tap";
    case FlowchartCommandKind::Sound:
        return "sound";
    case FlowchartCommandKind::Set:
        return "set";
    case FlowchartCommandKind::Jump:
        return "jump";
    case FlowchartCommandKind::End:
        return "end";
    }
    return "?";
}

// Also the spellings that CommandReader::slot accepts, so a changed text changes the format.
char const* slot_name(StorySlot slot)
{
    switch (slot) {
    case StorySlot::Left:
        return "left";
    case StorySlot::Centre:
        return "centre";
    case StorySlot::Right:
        return "right";
    case StorySlot::Full:
        return "full";
    case StorySlot::All:
        return "all";
    }
    return "?";
}

namespace {

std::optional<FlowchartCommandKind> command_kind(std::string const& name)
{
    // A new kind must be added to this list as well as to command_name, or documents cannot use
    // it.
    for (auto k : {FlowchartCommandKind::Say, FlowchartCommandKind::Show, FlowchartCommandKind::Hide,
                   FlowchartCommandKind::Wait, FlowchartCommandKind::Tap, FlowchartCommandKind::Sound,
                   FlowchartCommandKind::Set, FlowchartCommandKind::Jump, FlowchartCommandKind::End}) {
        if (name == command_name(k))
            return k;
    }
    return std::nullopt;
}

// Reads one command object; `where` prefixes every message.
class CommandReader {
public:
    // Keeps references to `object` and `data`, so both must outlive the reader.
    CommandReader(json const& object, std::string where, FlowchartData const& data)
        : m_object(object), m_where(std::move(where)), m_data(data)
    {}

    // Reads the kind, then the fields that kind allows. Call it once per reader, since it adds the
    // command's name to m_where.
    Result<FlowchartCommand> read()
    {
        if (!m_object.is_object())
            return fail("is not an object");
        auto cmd = m_object.find("cmd");
        if (cmd == m_object.end())
            return fail("has no field \"cmd\"");
        if (!cmd->is_string())
            return fail("field \"cmd\" is not a text");
        auto kind = command_kind(cmd->get<std::string>());
        if (!kind)
            return fail("unknown command \"" + clip(cmd->get<std::string>()) + "\"");
        // From here on messages name the command too, as in: Flowchart: block "intro" command 3
        // (say): missing field "text".
        m_where += std::string(" (") + command_name(*kind) + ")";
        FlowchartCommand c;
        c.kind = *kind;
        switch (c.kind) {
        case FlowchartCommandKind::Say: {
            TRY(allow({"speaker", "text", "portrait", "slot", "hold"}));
            c.text = TRY(text("text", FlowchartLimits::kMaxTextBytes));
            c.speaker = TRY(optional_text("speaker", FlowchartLimits::kMaxNameBytes));
            c.sprite = TRY(optional_text("portrait", FlowchartLimits::kMaxNameBytes));
            // Needs c.sprite to be read already. An empty portrait counts as none, so a slot
            // beside it is refused too.
            if (m_object.contains("slot") && c.sprite.empty())
                return fail("field \"slot\" needs a \"portrait\"");
            c.slot = TRY(slot("slot", StoryLayer::Portrait, false, StorySlot::Left));
            // Without "hold" the line stays until a tap. seconds() refuses negative numbers, so
            // leaving the field out is the only way to ask for that.
            c.seconds = m_object.contains("hold") ? TRY(seconds("hold")) : -1.0f;
            break;
        }
        case FlowchartCommandKind::Show:
            TRY(allow({"layer", "sprite", "slot"}));
            // Read before the slot, because the layer decides whether "full" is allowed.
            c.layer = TRY(layer());
            c.sprite = TRY(text("sprite", FlowchartLimits::kMaxNameBytes));
            if (c.sprite.empty())
                return fail("field \"sprite\" is empty");
            c.slot = TRY(slot("slot", c.layer, true, StorySlot::Left));
            break;
        case FlowchartCommandKind::Hide:
            TRY(allow({"layer", "slot"}));
            c.layer = TRY(layer());
            // The only command that passes allow_all, so "all" is refused elsewhere.
            c.slot = TRY(slot("slot", c.layer, true, StorySlot::Left, true));
            break;
        case FlowchartCommandKind::Wait:
            // Checked before the fields are read, so that a misspelt one is named: "second" gives
            // an unknown field, not a missing "seconds".
            TRY(allow({"seconds"}));
            // seconds() takes the field with at(), which throws when it is absent, so presence is
            // checked first.
            if (!m_object.contains("seconds"))
                return fail("missing field \"seconds\"");
            c.seconds = TRY(seconds("seconds"));
            break;
        case FlowchartCommandKind::Tap:
        case FlowchartCommandKind::End:
            // An empty list still lets "cmd" and "note" through.
            TRY(allow({}));
            break;
        case FlowchartCommandKind::Sound:
            TRY(allow({"name"}));
            c.name = TRY(text("name", FlowchartLimits::kMaxNameBytes));
            if (c.name.empty())
                return fail("field \"name\" is empty");
            break;
        case FlowchartCommandKind::Set:
            TRY(allow({"var", "value"}));
            c.name = TRY(variable("var"));
            // value() uses at() as well, so it too needs the field to be there.
            if (!m_object.contains("value"))
                return fail("missing field \"value\"");
            c.value = TRY(value("value"));
            break;
        case FlowchartCommandKind::Jump: {
            TRY(allow({"block", "if", "equals"}));
            std::string target = TRY(text("block", FlowchartLimits::kMaxNameBytes));
            // Block names are all entered before any command is read, so a jump forward or to its
            // own block is found here. The index is stored, and no name is looked up at run time.
            c.target = m_data.find(target);
            if (c.target < 0)
                return fail("jumps to unknown block \"" + clip(target) + "\"");
            if (m_object.contains("if")) {
                c.conditional = true;
                c.name = TRY(variable("if"));
            }
            // Comes after "if", whose result it tests. `compare` records that a value was given:
            // "equals": false jumps when the variable is false, while no "equals" jumps when it is
            // true.
            if (m_object.contains("equals")) {
                if (!c.conditional)
                    return fail("field \"equals\" needs an \"if\"");
                c.compare = true;
                c.value = TRY(value("equals"));
            }
            break;
        }
        }
        return c;
    }

private:
    Error fail(std::string what) const { return make_error(m_where + ": " + what); }

    // Keeps messages short: a name of 50 bytes is shown as its first 40 and three dots.
    static std::string clip(std::string s)
    {
        if (s.size() > 40)
            s = s.substr(0, 40) + "...";
        return s;
    }

    // Refuses any field not in the list. "note" is accepted on every command and its content
    // ignored, so it can hold remarks.
    Result<void> allow(std::initializer_list<char const*> fields) const
    {
        for (auto const& [key, _] : m_object.items()) {
            if (key == "cmd" || key == "note")
                continue;
            bool known = false;
            for (char const* f : fields)
                known = known || key == f;
            if (!known)
                return fail("unknown field \"" + clip(key) + "\"");
        }
        return {};
    }

    // The limit counts bytes, not characters. An empty text passes; callers that need one with
    // content test for it themselves.
    Result<std::string> text(char const* field, size_t max_bytes) const
    {
        auto it = m_object.find(field);
        if (it == m_object.end())
            return fail(std::string("missing field \"") + field + "\"");
        if (!it->is_string())
            return fail(std::string("field \"") + field + "\" is not a text");
        std::string s = it->get<std::string>();
        if (s.size() > max_bytes)
            return fail(std::string("field \"") + field + "\" is longer than " + std::to_string(max_bytes) + " bytes");
        return s;
    }

    // Only an absent field gives the empty text. One that is present but null or a number is still
    // an error.
    Result<std::string> optional_text(char const* field, size_t max_bytes) const
    {
        if (!m_object.contains(field))
            return std::string();
        return text(field, max_bytes);
    }

    // The field must exist. Both ends of the range are allowed, and the check is made on the
    // double, before it is narrowed to float.
    Result<float> seconds(char const* field) const
    {
        json const& v = m_object.at(field);
        if (!v.is_number())
            return fail(std::string("field \"") + field + "\" is not a number");
        double s = v.get<double>();
        if (!std::isfinite(s) || s < 0 || s > FlowchartLimits::kMaxSeconds)
            return fail(std::string("field \"") + field + "\" is outside 0 to "
                        + std::to_string(int(FlowchartLimits::kMaxSeconds)) + " seconds");
        return float(s);
    }

    Result<StoryLayer> layer() const
    {
        if (!m_object.contains("layer"))
            return StoryLayer::Portrait;
        std::string name = TRY(text("layer", FlowchartLimits::kMaxNameBytes));
        if (name == "portrait")
            return StoryLayer::Portrait;
        if (name == "picture")
            return StoryLayer::Picture;
        return fail("unknown layer \"" + clip(name) + "\"");
    }

    // Without the field gives `fallback`, or an error when `required`.
    Result<StorySlot> slot(char const* field, StoryLayer layer, bool required, StorySlot fallback,
                           bool allow_all = false) const
    {
        if (!m_object.contains(field)) {
            if (required)
                return fail(std::string("missing field \"") + field + "\"");
            return fallback;
        }
        std::string name = TRY(text(field, FlowchartLimits::kMaxNameBytes));
        for (auto s : {StorySlot::Left, StorySlot::Centre, StorySlot::Right, StorySlot::Full, StorySlot::All}) {
            if (name != slot_name(s))
                continue;
            // Leaving the loop leads to the error below, so a slot that exists but is not allowed
            // here reads as unknown: "full" on the portrait layer gives unknown portrait slot
            // "full".
            if (s == StorySlot::All && !allow_all)
                break;
            if (s == StorySlot::Full && layer == StoryLayer::Portrait)
                break;
            return s;
        }
        return fail("unknown " + std::string(layer == StoryLayer::Portrait ? "portrait" : "picture") + " slot \""
                    + clip(name) + "\"");
    }

    // Checks against the variables section, which read_flowchart has filled in before it reads
    // commands.
    Result<std::string> variable(char const* field) const
    {
        std::string name = TRY(text(field, FlowchartLimits::kMaxNameBytes));
        for (auto const& [declared, _] : m_data.variables) {
            if (declared == name)
                return name;
        }
        return fail("unknown variable \"" + clip(name) + "\"");
    }

    Result<FlowchartValue> value(char const* field) const { return read_value(m_object.at(field), field); }

public:
    // Public because the starting values of variables go through it too. Null, lists and objects
    // are refused.
    Result<FlowchartValue> read_value(json const& v, std::string const& field) const
    {
        if (v.is_boolean())
            return FlowchartValue(v.get<bool>());
        if (v.is_number()) {
            // Whole numbers become double as well, so 1 and 1.0 are the same value when a jump
            // compares them.
            double d = v.get<double>();
            if (!std::isfinite(d))
                return fail("field \"" + clip(field) + "\" is not a finite number");
            return FlowchartValue(d);
        }
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if (s.size() > FlowchartLimits::kMaxTextBytes)
                return fail("field \"" + clip(field) + "\" is too long");
            return FlowchartValue(std::move(s));
        }
        return fail("field \"" + clip(field) + "\" is not a flag, a number or a text");
    }

private:
    json const& m_object;
    std::string m_where;
    FlowchartData const& m_data;
};

// Does for read_flowchart what clip() does inside CommandReader, with the quotes added.
std::string quoted(std::string const& name)
{
    return "\"" + (name.size() > 40 ? name.substr(0, 40) + "..." : name) + "\"";
}

} // namespace

Result<FlowchartData> read_flowchart(std::string_view document)
{
    using L = FlowchartLimits;
    // Tested before parsing, so an oversized text costs no parsing work.
    if (document.size() > L::kMaxDocumentBytes)
        return make_error("Flowchart: the document is larger than " + std::to_string(L::kMaxDocumentBytes) + " bytes");
    auto parsed = parse_json<json>(document, L::kMaxDepth);
    if (parsed.is_error())
        return make_error("Flowchart: " + parsed.error().message);
    json doc = parsed.release_value();
    if (!doc.is_object())
        return make_error("Flowchart: the document is not a JSON object");
    for (auto const& [key, _] : doc.items()) {
        if (key != "version" && key != "variables" && key != "blocks" && key != "note")
            return make_error("Flowchart: unknown field " + quoted(key));
    }
    // The version may be left out. The integer test comes first because get would throw on a text;
    // it also means that 1.0 is refused.
    if (auto v = doc.find("version"); v != doc.end()) {
        if (!v->is_number_integer() || v->get<int64_t>() != 1)
            return make_error("Flowchart: unsupported version " + v->dump().substr(0, 20));
    }

    FlowchartData data;
    if (auto vars = doc.find("variables"); vars != doc.end()) {
        if (!vars->is_object())
            return make_error("Flowchart: field \"variables\" is not an object");
        if (vars->size() > L::kMaxVariables)
            return make_error("Flowchart: more than " + std::to_string(L::kMaxVariables) + " variables");
        // A named object, not a temporary, because the reader keeps a reference to it. read_value
        // never looks at it; the reader is used here only for its checks and messages.
        json none = json::object();
        CommandReader values(none, "Flowchart: variables", data);
        for (auto const& [name, value] : vars->items()) {
            if (name.empty() || name.size() > L::kMaxNameBytes)
                return make_error("Flowchart: a variable name is empty or longer than "
                                  + std::to_string(L::kMaxNameBytes) + " bytes");
            // The items come in document order because ordered_json keeps it.
            data.variables.emplace_back(name, TRY(values.read_value(value, name)));
        }
    }

    auto blocks = doc.find("blocks");
    // Unlike "variables", this field is required, though it may be an empty object.
    if (blocks == doc.end())
        return make_error("Flowchart: missing field \"blocks\"");
    if (!blocks->is_object())
        return make_error("Flowchart: field \"blocks\" is not an object");
    if (blocks->size() > L::kMaxBlocks)
        return make_error("Flowchart: more than " + std::to_string(L::kMaxBlocks) + " blocks");
    // Names first, so that a jump may go to a block written after it.
    for (auto const& [name, commands] : blocks->items()) {
        if (name.empty() || name.size() > L::kMaxNameBytes)
            return make_error("Flowchart: a block name is empty or longer than " + std::to_string(L::kMaxNameBytes)
                              + " bytes");
        // The index is the size before the push below, so it is the place the block is about to
        // take: 0 for the first, 1 for the second.
        if (!data.block_index.emplace(name, int(data.blocks.size())).second)
            return make_error("Flowchart: block " + quoted(name) + " is there twice");
        data.blocks.push_back({name, {}});
    }
    size_t total = 0;
    for (auto const& [name, commands] : blocks->items()) {
        // This reference stays valid because no block is added during this loop.
        FlowchartBlock& block = data.blocks[size_t(data.find(name))];
        if (!commands.is_array())
            return make_error("Flowchart: block " + quoted(name) + " is not a list of commands");
        if (commands.size() > L::kMaxCommandsPerBlock)
            return make_error("Flowchart: block " + quoted(name) + " has more than "
                              + std::to_string(L::kMaxCommandsPerBlock) + " commands");
        // Added up over the blocks and tested before this block's commands are read, so many
        // blocks within their own limit can still be too much together.
        total += commands.size();
        if (total > L::kMaxCommands)
            return make_error("Flowchart: more than " + std::to_string(L::kMaxCommands) + " commands in all");
        block.commands.reserve(commands.size());
        for (size_t i = 0; i < commands.size(); ++i) {
            // Messages count commands from 1, while pc and the list count from 0.
            CommandReader reader(commands[i], "Flowchart: block " + quoted(name) + " command " + std::to_string(i + 1),
                                 data);
            block.commands.push_back(TRY(reader.read()));
        }
    }
    return data;
}

} // namespace engine::anim
