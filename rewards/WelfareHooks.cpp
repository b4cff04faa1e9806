#include "rewards/WelfareHooks.h"

#include "rewards/WelfareManager.h"

// The calendar lives as long as the scene: the screens find it from the start.
void WelfareHooks::awake() { WelfareManager::inst(); }

void WelfareHooks::on_destroy() { WelfareManager::Release(); }
