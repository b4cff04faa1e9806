#pragma once
// The sample content's invitation picture: a card that asks to join the official group, with a
// finished sample drawing framed at its top and a join button drawn in, at the size the pop-up
// shows it, so it is sharp there.

#include "engine/core/Result.h"
#include "engine/render/Image.h"

namespace tools::samplecontent {

// `art` may be null (no sample picture drawn): the card then shows its group glyph alone.
engine::Result<engine::Image> invite_card(int width, int height, engine::Image const* art);

} // namespace tools::samplecontent
