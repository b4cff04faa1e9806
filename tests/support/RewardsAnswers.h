#pragma once
// One group of the app's own answers to the lower layers' interfaces (see RealSeams.h).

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
