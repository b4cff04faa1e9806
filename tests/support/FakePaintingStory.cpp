/*
 * Keeps just the picture's id, in call order; nothing is loaded.
 */
#include "tests/support/FakePaintingStory.h"

#include "content/levelXML.h"

namespace cbn_test {

void FakePaintingStory::InitPlotJson(levelXML const& entry) { initialised.push_back(entry.id); }

} // namespace cbn_test
