#pragma once
// The app package's skeletons and effects for tests that build screens: the build draws them
// into build/<preset>/package/anim (tools' samplecontent), and this points AnimAssets there.

namespace cbn_test {

void use_sample_anims();

} // namespace cbn_test
