#include "painting/PaintingForData.h"

#include "painting/CGameMain.h"
#include "painting/UIGame.h"

void PaintingForData::OnBack(std::string const& reason)
{
    // Without a painting screen the engine ends the mission itself.
    if (UIGame* ui = UIGame::inst.get())
        ui->OnBack(reason);
    else if (CGameMain* main = CGameMain::inst.get())
        main->OnBackWithoutScreen(reason);
}

void PaintingForData::OnHintOk()
{
    if (CGameMain* main = CGameMain::inst.get())
        main->OnHintOk();
}
