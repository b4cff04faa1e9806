/*
 * Answers from UserData::inst; without one, vibration is off and storage null.
 */
#include "data/DataForApp.h"

#include "data/UserData.h"

bool DataForApp::vibrateOn()
{
    UserData* state = UserData::inst.get();
    return state && state->setupVibrate == 1;
}

OnlyOnceStorage* DataForApp::storage() { return UserData::inst.get(); }
