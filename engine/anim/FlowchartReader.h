#pragma once
// Reads a story flowchart document (JSON, format in engine/anim/README.md). Every fault gives
// an error naming the block and the 1-based command ("Flowchart: block "1-1-Scene" command 3
// (say): missing field "text""); nothing of a faulty document is kept. The limits below bound
// what a damaged or hostile file can make the runtime hold.

#include "engine/anim/FlowchartData.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <string_view>

namespace engine::anim {

struct FlowchartLimits {
    static constexpr size_t kMaxDocumentBytes = 1 << 20;
    static constexpr int kMaxDepth = 16; // nesting of arrays and objects
    static constexpr size_t kMaxBlocks = 1000;
    static constexpr size_t kMaxCommandsPerBlock = 10000;
    static constexpr size_t kMaxCommands = 50000; // in all blocks
    static constexpr size_t kMaxVariables = 1000;
    static constexpr size_t kMaxNameBytes = 200; // block, variable, sound and sprite names
    static constexpr size_t kMaxTextBytes = 10000;
    static constexpr float kMaxSeconds = 3600;
};

Result<FlowchartData> read_flowchart(std::string_view document);

} // namespace engine::anim
