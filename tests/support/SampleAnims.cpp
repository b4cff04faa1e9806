/*
 * Points AnimAssets at the build's package/anim folder, calling SetFolder only when the current
 * folder differs.
 */
#include "tests/support/SampleAnims.h"
#include "tests/support/Paths.h"

#include "app/AnimAssets.h"

namespace cbn_test {

void use_sample_anims()
{
    auto folder = binary_dir() / "package" / "anim";
    if (AnimAssets::Folder() != folder)
        AnimAssets::SetFolder(folder);
}

} // namespace cbn_test
