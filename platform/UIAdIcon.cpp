/*
 * Polls the aggregator for a rewarded video and switches the button, spinner and countdown to
 * match. on_enable restarts the clock; update does no polling while AdReady is set.
 */
#include "platform/UIAdIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/RMSDK/AdsManager.h"

#include <string>

void UIAdIcon::on_enable()
{
    beginIconTime = engine::Time::time();
    checkAd();
}

void UIAdIcon::checkAd()
{
    auto* ads = RMSDK::AdsManager::instance.get();
    AdReady = ads && ads->IsAvailableRewardVideo();
    auto show = [](auto& handle, bool visible) {
        if (auto* c = handle.get(); c && c->game_object()->active_self() != visible)
            c->game_object()->set_active(visible);
    };
    if (auto* button = btnAd.get())
        button->set_interactable(AdReady);
    show(rotImage, !AdReady);
    show(txtRot, !AdReady);
    if (!AdReady)
        fresh = true;
}

void UIAdIcon::update()
{
    if (AdReady)
        return;
    float t = engine::Time::time() - beginIconTime;
    int s = int(t);
    // Whole seconds passed: at 3.4 s, s is 3 and n is 10 - 3 = 7; from 10 s on the text is empty
    // while the checks go on.
    if (s != lastT) {
        lastT = s;
        checkAd();
        if (fresh) {
            int n = int(maxIconTime) - lastT;
            if (auto* text = txtRot.get())
                text->set_text(n >= 1 ? std::to_string(n) : "");
        }
    }
    rot.z = t * rotSpeed;
    if (auto* image = rotImage.get())
        image->transform().set_local_euler_angles(rot);
}
