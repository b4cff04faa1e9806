#include "painting/PaintingForData.h"

#include "painting/CGameMain.h"
#include "painting/seams/GameScreenSeam.h"

void PaintingForData::OnBack(std::string const& reason)
{
    // Without a painting screen the engine ends the mission itself.
    if (GameScreenSeam::onBack)
        GameScreenSeam::onBack(reason);
    else if (CGameMain* main = CGameMain::inst.get())
        main->OnBackWithoutScreen(reason);
}

void PaintingForData::OnHintOk()
{
    if (CGameMain* main = CGameMain::inst.get())
        main->OnHintOk();
}
