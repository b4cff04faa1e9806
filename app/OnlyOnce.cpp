#include "app/OnlyOnce.h"

#include <algorithm>

namespace {
OnlyOnce::StorageProvider& provider()
{
    static OnlyOnce::StorageProvider s_provider;
    return s_provider;
}
} // namespace

void OnlyOnce::SetStorageProvider(StorageProvider p) { provider() = std::move(p); }

OnlyOnceStorage* OnlyOnce::storage() { return provider() ? provider()() : nullptr; }

bool OnlyOnce::get(OnlyOnceKey ook)
{
    OnlyOnceStorage* state = storage();
    if (!state)
        return false;
    auto const& keys = state->GetOnlyOnceData();
    return std::find(keys.begin(), keys.end(), ook) != keys.end();
}

void OnlyOnce::set(OnlyOnceKey ook)
{
    OnlyOnceStorage* state = storage();
    if (!state || get(ook))
        return;
    std::vector<OnlyOnceKey> keys = state->GetOnlyOnceData();
    keys.push_back(ook);
    state->SetOnlyOnceData(std::move(keys));
}
