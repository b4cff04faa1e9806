#pragma once
// One library's own answers to the lower layers' interfaces (what the shell installs), installed
// for the life of the object: a test that drives a real layer above uses them instead of fakes.
// Each answer forwards to the instance it stands for and gives its default without one.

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
