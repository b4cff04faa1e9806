#pragma once
// One group of the app's own answers to the lower layers' interfaces (see RealSeams.h).

#include "content/ContentForApp.h"
#include "content/ContentForData.h"

#include "engine/core/Seam.h"

namespace cbn_test {

// The loaders and the catalogue holder.
struct ContentAnswers {
    ContentForApp forApp;
    ContentForData forData;

private:
    engine::ScopedSeam<ContentLoader> m_loader{&forApp};
    engine::ScopedSeam<RemoteConfig> m_config{&forData};
    engine::ScopedSeam<CatalogueHolder> m_catalogue{&forData};
};

} // namespace cbn_test
