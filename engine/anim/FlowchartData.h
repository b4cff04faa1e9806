#pragma once
// The data of a story flowchart: named blocks, each a list of commands, and the variables the
// commands may set and test. Read from a JSON document (FlowchartReader.h, format in
// engine/anim/README.md); a Flowchart component runs it. Plain values, checked by the reader:
// every jump target and variable named here exists.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine::anim {

// A variable's value: a flag, a number or a text.
using FlowchartValue = std::variant<bool, double, std::string>;

enum class FlowchartCommandKind { Say, Show, Hide, Wait, Tap, Sound, Set, Jump, End };

// Where a story picture stands. Portraits stand on the dialog panel (Left, Centre, Right);
// pictures fill their slot over the backdrop, Full being the whole canvas. All is for hiding.
enum class StoryLayer { Portrait, Picture };
enum class StorySlot { Left, Centre, Right, Full, All };

struct FlowchartCommand {
    FlowchartCommandKind kind = FlowchartCommandKind::End;
    std::string speaker; // Say: "" shows no name
    std::string text;    // Say
    std::string sprite;  // Say: the speaker's portrait ("" none); Show: the sprite name or path
    StoryLayer layer = StoryLayer::Portrait;
    StorySlot slot = StorySlot::Left;
    float seconds = 0;        // Wait: how long; Say: seconds the shown line stays before it goes on
                              // by itself, negative: until a tap
    std::string name;         // Sound: the sound; Set and a conditional Jump: the variable
    FlowchartValue value;     // Set: the new value; a conditional Jump: the value to compare with
    bool conditional = false; // Jump: only when the variable holds `value` (or is true, no value)
    bool compare = false;     // Jump: `value` was given
    int target = -1;          // Jump: index of the block
};

struct FlowchartBlock {
    std::string name;
    std::vector<FlowchartCommand> commands;
};

struct FlowchartData {
    std::vector<FlowchartBlock> blocks;
    std::map<std::string, int> block_index;
    // Declared variables with their starting values, in document order.
    std::vector<std::pair<std::string, FlowchartValue>> variables;

    // The index of a block, or -1.
    int find(std::string const& name) const
    {
        auto it = block_index.find(name);
        return it == block_index.end() ? -1 : it->second;
    }
};

char const* command_name(FlowchartCommandKind kind);
char const* slot_name(StorySlot slot);

} // namespace engine::anim
