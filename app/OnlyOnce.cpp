/*
 * Keeps a list of keys in a user state that is looked up afresh on each call, so it may appear
 * later.
 */
#include "app/OnlyOnce.h"

#include "app/seams/OnlyOnceState.h"
#include "engine/core/Seam.h"

#include <algorithm>

OnlyOnceStorage* OnlyOnce::storage()
{
    auto* state = engine::seam<OnlyOnceState>();
    return state ? state->storage() : nullptr;
}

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
    // The stored list is only readable, so a copy grows and replaces it whole.
    std::vector<OnlyOnceKey> keys = state->GetOnlyOnceData();
    keys.push_back(ook);
    state->SetOnlyOnceData(std::move(keys));
}
