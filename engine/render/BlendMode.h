#pragma once
// How a drawn colour combines with the target. Alpha is source-over with straight alpha (the
// default everywhere); Additive adds the source colour weighted by its alpha (glows, sparks),
// so black adds nothing and overlapping draws brighten towards white.

namespace engine {

enum class BlendMode { Alpha, Additive };

} // namespace engine
