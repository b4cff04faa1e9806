#pragma once
// One library's own answers to the lower layers' interfaces (what the shell installs), installed
// for the life of the object: a test that drives a real layer above uses them instead of fakes.
// Each answer forwards to the instance it stands for and gives its default without one.

#include "rewards/RewardsForContent.h"
#include "rewards/RewardsForData.h"

#include "engine/core/Seam.h"

namespace cbn_test {

// The item layer, the achievements and the welfare calendar.
struct RewardsAnswers {
    RewardsForData forData;
    RewardsForContent forContent;

private:
    engine::ScopedSeam<ItemGrants> m_items{&forData};
    engine::ScopedSeam<CatalogueRewards> m_catalogue{&forContent};
};

} // namespace cbn_test
