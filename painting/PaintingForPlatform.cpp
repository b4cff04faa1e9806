#include "painting/PaintingForPlatform.h"

#include "painting/CGameMain.h"

bool PaintingForPlatform::MissionReadyByName(std::string const& name, std::string const& page, bool issave)
{
    CGameMain* main = CGameMain::inst.get();
    if (!main)
        return false;
    main->MissionReadyByName(name, page, issave);
    return true;
}

// No replay video is ever written here, so a save waiting for the permission has nothing to
// resume.
bool PaintingForPlatform::OnRecording_2() { return false; }
