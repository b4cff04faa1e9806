#pragma once
// The painting screen as the painting engine and the touch input reach it (UIGame::inst): each
// call does nothing while there is no screen.

#include "painting/UIGame.h"

namespace painting_detail {

inline UIGame* screen() { return UIGame::inst.get(); }

// The magic-pen button is being handled.
inline bool magic_click()
{
    UIGame* ui = screen();
    return ui && ui->isMagicClick;
}

inline void show_tip_lb(bool show)
{
    if (UIGame* ui = screen())
        ui->OnShowTipLb(show);
}

inline void check_recover_btn(float zoom)
{
    if (UIGame* ui = screen())
        ui->CheckRecoverBtn(zoom);
}

inline void set_move_time(float now)
{
    if (UIGame* ui = screen())
        ui->moveTime = now;
}

// A missed tap or a finished pan: the pan counter grows, and past 14 the hint tip shows.
inline void count_move(float now)
{
    UIGame* ui = screen();
    if (!ui)
        return;
    ui->moveCount += 1;
    ui->moveTime = now;
    if (ui->moveCount > 14)
        ui->OnShowTipLb(true);
}

} // namespace painting_detail
