#pragma once
// The device quality level. It chooses the anti-aliasing of the display (RenderSystem), and
// off-screen targets are created with samples_for_quality(): 1 sample at level 0 or below,
// 4 samples above. The level starts at 1.

namespace engine::render {

void set_quality(int level);
int quality();
// 1 or 4.
int samples_for_quality();
int samples_for_quality(int level);

} // namespace engine::render
