/*
 * Looks up the CGameMain instance on each call, so both answers work without one.
 */
#include "painting/PaintingForApp.h"

#include "painting/CGameMain.h"

bool PaintingForApp::isPlaying()
{
    CGameMain* main = CGameMain::inst.get();
    return main && main->isPlaying;
}

float* PaintingForApp::nBlockChsTime()
{
    CGameMain* main = CGameMain::inst.get();
    // Points into the engine object, so it must not be kept beyond it.
    return main ? &main->nBlockChsTime : nullptr;
}
